// A 1 MB anim file through the framework's in-place JSON parser, against
// RapidJSON's in-place DOM parse of the same bytes. Both parse a fresh copy.
#include "bench/support/RatioMain.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "framework/movieclip/json/json.h"

namespace {

// A minimum, not an exact size: the loop tests it before each symbol, so the last symbol runs past
// it.
constexpr size_t kFileSize = 1024 * 1024;

// Symbols as the animation tool writes them: nested counted dictionaries of
// numbers, point texts and names.
std::string makeAnimFile() {
  std::string text = "{\"fileInfo\": {\"pix\": 2}, \"libItemDict\": {";
  char element[512];
  for (int s = 0; text.size() < kFileSize; ++s) {
    if (s) text += ",";
    text += "\"symbol_" + std::to_string(s) +
            "\": {\"frameCount\": 24, \"frameRate\": 24, \"layerCount\": 1, "
            "\"layerDict\": {\"0\": {\"frameCount\": 24, \"keyFrameCount\": 4, \"keyFrameDict\": {";
    for (int k = 0; k < 4; ++k) {
      // Four key frames start at 0, 6, 12 and 18 of 24; each ends where the next starts, and the
      // last has -1. For s = 301 and k = 2 the position is "{1.5,14.25}".
      std::snprintf(element, sizeof element,
                    "%s\"%d\": {\"startFrame\": %d, \"motionEndFrameIndex\": %d, \"elementNum\": 1, "
                    "\"elementDict\": {\"0\": {\"type\": 2, \"libName\": \"frame_%d_%d.png\", "
                    "\"sourceName\": \"frame_%d_%d.png\", \"instanceName\": \"part%d\", \"depth\": %d, "
                    "\"position\": \"{%d.5,%d.25}\", \"scaleValue\": \"{1,1}\", \"rotation\": %d.75, "
                    "\"skewValue\": \"{0,0}\", \"alpha\": 100, \"matrix_a\": 1.0, \"matrix_b\": 0, "
                    "\"matrix_c\": 0, \"matrix_d\": 1.0, \"matrix_tx\": %d.5, \"matrix_ty\": -%d.5}}}",
                    k ? "," : "", k, k * 6, k < 3 ? k * 6 + 6 : -1, s, k, s, k, k, k, s % 300, k * 7, k, s % 90, k);
      text += element;
    }
    // Closes keyFrameDict, layer "0", layerDict and the symbol; each element text has already
    // closed its own three braces.
    text += "}}}}";
  }
  text += "}}";
  return text;
}

const std::string& animFile() {
  // Built once, on the first call and outside the timed loops, so both parsers get the same bytes.
  static const std::string file = makeAnimFile();
  return file;
}

void BM_JsonParse(benchmark::State& state) {
  const std::string& file = animFile();
  // One byte more than the text, for the terminating zero that is copied along with it.
  std::vector<char> text(file.size() + 1);
  for (auto _ : state) {
    // Parsing in place overwrites the text, so every pass needs a new copy. The copy is timed, at
    // the same cost in both benchmarks.
    std::memcpy(text.data(), file.data(), file.size() + 1);
    // Made and destroyed within each pass, so the time includes setting up and releasing the
    // parser's memory, as it does for the document below.
    block_allocator allocator(1024);
    char* at = nullptr;
    const char* error = nullptr;
    int line = 0;
    json_value* root = json_parse(text.data(), &at, &error, &line, &allocator, file.size());
    // A failed parse is reported as an error, so its time cannot pass for a result.
    if (!root) state.SkipWithError(error ? error : "no root");
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond);

void BM_RapidJsonParseInsitu(benchmark::State& state) {
  const std::string& file = animFile();
  std::vector<char> text(file.size() + 1);
  for (auto _ : state) {
    std::memcpy(text.data(), file.data(), file.size() + 1);
    rapidjson::Document document;
    // Takes no length and stops at the terminating zero, which is why the copy must include it.
    document.ParseInsitu(text.data());
    if (document.HasParseError()) state.SkipWithError("parse error");
    benchmark::DoNotOptimize(&document);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_RapidJsonParseInsitu)->Unit(benchmark::kMillisecond);

}  // namespace

// Time ratio: the target is at most 1.5.
RATIO_MAIN({"BM_JsonParse", "BM_RapidJsonParseInsitu"})
