/*
 * Reads an anim file written as JSON into the symbol library. The file is loaded whole into a
 * zero-ended buffer and parsed into nodes, which a thin dictionary wrapper presents to the shared
 * reader. The nodes live in an allocator local to the parse, so whatever the library keeps must be
 * copied out before that call returns.
 */
#include "framework/movieclip/info/VLMovieclipInitFromJson.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "crane2d/platform/CCFileUtils.h"
#include "framework/base/utils/VLFileUtils.h"
#include "framework/movieclip/info/VLAnimReader.h"
#include "framework/movieclip/info/VLMovieClipInfoLib.h"
#include "framework/movieclip/json/json.h"
#include "hostkit/foundation/IntegerRange.h"

namespace vortlane {

namespace {

// Only borrows its node, so neither it nor a dictionary obtained from it may outlive the parse.
class JsonDict : public VLAnimDict {
 public:
  explicit JsonDict(const json_value* node) : m_node(node) {}

  bool has(const char* key) const override { return json_object_getValueByName(m_node, key) != nullptr; }
  bool hasValue(const char* key) const override { return has(key); }
  std::string text(const char* key) const override {
    const json_value* v = json_object_getValueByName(m_node, key);
    // Numbers are not turned into text: a name written as 12 reads as empty.
    return v && v->type == JSON_STRING ? v->string_value : "";
  }
  double number(const char* key) const override {
    const json_value* v = json_object_getValueByName(m_node, key);
    if (!v) return 0;
    if (v->type == JSON_INT) return v->int_value;
    if (v->type == JSON_FLOAT) return v->float_value;
    return 0;
  }
  int integer(const char* key) const override {
    const json_value* v = json_object_getValueByName(m_node, key);
    // Whole numbers are returned directly; a float goes through the clamp, so a huge value cannot
    // overflow the int.
    if (v && v->type == JSON_INT) return v->int_value;
    return hostkit::clampedFromDouble<int>(number(key));
  }
  std::unique_ptr<VLAnimDict> dict(const char* key) const override {
    const json_value* v = json_object_getValueByName(m_node, key);
    if (!v || v->type != JSON_OBJECT) return nullptr;
    return std::make_unique<JsonDict>(v);
  }
  std::vector<std::string> keys() const override {
    std::vector<std::string> names;
    for (const json_value* c = m_node->first_child; c; c = c->next_sibling) {
      if (c->name) names.emplace_back(c->name);
    }
    return names;
  }

 private:
  const json_value* m_node;
};

// In this form the matrix is read only when matrix_a is present, and alpha keeps its fraction:
// 33.5 becomes 0.335.
const VLAnimForm kJsonForm = {false, false, false};

}  // namespace

bool vlReadWholeFile(const char* fullPath, std::vector<char>& out) {
  unsigned long size = 0;
  unsigned char* data = crane2d::CCFileUtils::getFileData(fullPath, "rb", &size);
  if (!data) return false;
  out.assign(reinterpret_cast<char*>(data), reinterpret_cast<char*>(data) + size);
  // The added zero ends the text for the parser and is not part of the file: 10 bytes give a
  // vector of 11.
  out.push_back(0);
  delete[] data;
  return true;
}

void vlPrintJsonError(int line, const char* error, const char* at) {
  std::printf("Error at line %d: %s\n%s\n\n", line, error, at ? at : "");
  std::fflush(stdout);
}

bool VLMovieclipInitFromJson::acceptText(std::vector<char>& text, VLMovieClipInfoLib* lib) {
  // A size of 1 is just the ending zero, so an empty file fails here without a message.
  if (text.size() < 2) return false;
  block_allocator allocator(1024);
  char* errorPos = nullptr;
  const char* errorDesc = nullptr;
  int errorLine = 0;
  // The length passed leaves out the ending zero.
  json_value* root = json_parse(text.data(), &errorPos, &errorDesc, &errorLine, &allocator, text.size() - 1);
  if (!root) {
    if (errorDesc) vlPrintJsonError(errorLine, errorDesc, errorPos);
    return false;
  }
  readAnimRoot(JsonDict(root), lib, kJsonForm);
  // Success means the text was parsed; it may still have held no new symbol.
  return true;
}

bool VLMovieclipInitFromJson::acceptOneFileDictAutoChoseParser(const char* path, VLMovieClipInfoLib* lib) {
  std::vector<char> text;
  // The path is resolved here, so callers pass the relative one.
  if (!vlReadWholeFile(VLFileUtils::getActualFullPathFromRelativePath(path), text)) return false;
  return acceptText(text, lib);
}

}  // namespace vortlane
