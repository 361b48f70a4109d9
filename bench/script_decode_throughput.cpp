// A 2 MB script through deciphering and inflation (the stored-file decoder the
// module loader uses), against plain zlib inflation of the same stream.
#include "bench/support/RatioMain.h"

#include <zlib.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "framework/crypto/AESCipher.h"
#include "framework/crypto/StoredFile.h"

namespace {

constexpr size_t kScriptSize = 2 * 1024 * 1024;
// Exactly 32 characters. The encryption in Fixture and the timed decode both read this one string,
// so the two sides can't drift apart.
const std::string kKey = "bench-only key: 32 bytes exactly";

// Script-like text: varied names and numbers, so it compresses as real code does.
std::string makeScript() {
  // The fixed seed gives the same build the same text at each run, so the compressed size and the
  // work timed stay comparable between runs.
  std::mt19937 random(2014);
  std::string script;
  char line[256];
  for (int i = 0; script.size() < kScriptSize; ++i) {
    std::snprintf(line, sizeof line,
                  "local unit_%d = { name = \"unit_%u\", hp = %u, speed = %.2f, skills = { %u, %u } }\n"
                  "function unit_%d:attack(target) return target.hp - self.hp * %u end\n",
                  i, static_cast<unsigned>(random() % 5000), static_cast<unsigned>(random() % 10000),
                  (random() % 1000) / 100.0, static_cast<unsigned>(random() % 300),
                  static_cast<unsigned>(random() % 300), i, static_cast<unsigned>(random() % 9 + 1));
    script += line;
  }
  // The loop stops only once the limit is reached or passed, so the last pair of lines usually
  // overshoots. Cutting to exactly 2,097,152 bytes gives the length both benchmarks check their
  // output against.
  script.resize(kScriptSize);
  return script;
}

struct Fixture {
  std::string source = makeScript();
  std::string zlibStream;  // the stream alone
  std::string stored;      // IV + cipher text of stream + length

  Fixture() {
    // compressBound gives the worst-case size, so the buffer is large enough for any input.
    // compress2 then overwrites `bound` with the size really used, and the second resize trims the
    // string to it.
    uLongf bound = compressBound(source.size());
    zlibStream.resize(bound);
    compress2(reinterpret_cast<Bytef*>(&zlibStream[0]), &bound, reinterpret_cast<const Bytef*>(source.data()),
              source.size(), 9);
    zlibStream.resize(bound);
    std::string plain = zlibStream;
    // Appends the inflated length as four bytes, lowest first: 2,097,152 is 0x200000, so the bytes
    // are 00 00 20 00. They go in before the encryption, so the length is enciphered with the
    // stream.
    for (int shift = 0; shift < 32; shift += 8) plain.push_back(static_cast<char>((source.size() >> shift) & 0xff));
    unsigned char* out = nullptr;
    size_t outLength = 0;
    std::string iv(16, '\x11');
    AESEncrypt(reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
               reinterpret_cast<const unsigned char*>(kKey.data()), kKey.size(),
               reinterpret_cast<const unsigned char*>(iv.data()), iv.size(), &out, &outLength);
    stored.assign(reinterpret_cast<char*>(out), outLength);
    // AESEncrypt hands back an array the caller owns; it is released once `stored` has its copy.
    delete[] out;
  }
};

// Built at the first call and shared by both benchmarks, which call it before their loops, so
// generating, compressing and encrypting are never timed.
const Fixture& fixture() {
  static const Fixture instance;
  return instance;
}

void BM_DecipherAndInflate(benchmark::State& state) {
  const Fixture& f = fixture();
  std::string plain, error;
  for (auto _ : state) {
    bool ok = decodeStoredFile(reinterpret_cast<const unsigned char*>(f.stored.data()), f.stored.size(), true, true,
                               kKey, plain, error);
    if (!ok || plain.size() != kScriptSize) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(plain.data());
  }
  // Counts inflated bytes, not stored ones, so the throughput of both benchmarks is measured in
  // the same unit.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kScriptSize);
}
BENCHMARK(BM_DecipherAndInflate)->Unit(benchmark::kMillisecond);

void BM_PlainInflate(benchmark::State& state) {
  const Fixture& f = fixture();
  // One byte of room beyond the script, so a stream that inflates to one byte too many shows up as
  // a wrong length instead of just fitting.
  std::unique_ptr<unsigned char[]> out(new unsigned char[kScriptSize + 1]);
  for (auto _ : state) {
    // Reset at each pass, because uncompress takes the buffer's capacity here and replaces it with
    // the inflated size.
    uLongf length = kScriptSize + 1;
    if (uncompress(out.get(), &length, reinterpret_cast<const Bytef*>(f.zlibStream.data()), f.zlibStream.size()) !=
            Z_OK ||
        length != kScriptSize) {
      state.SkipWithError("inflate failed");
    }
    benchmark::DoNotOptimize(out.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kScriptSize);
}
BENCHMARK(BM_PlainInflate)->Unit(benchmark::kMillisecond);

}  // namespace

// Time ratio: a value of at most 1.18 keeps 0.85 of the plain throughput.
RATIO_MAIN({"BM_DecipherAndInflate", "BM_PlainInflate"})
