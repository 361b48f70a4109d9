/*
 * Turns an anim property list into library entries by handing it to readAnimRoot. The accept
 * overloads form a chain from record to path to parsed dictionary, and the last link wraps the
 * dictionary in a PlistDict so that the reader sees only the VLAnimDict interface. Values are read
 * as strings and converted to numbers on each request.
 */
#include "framework/movieclip/info/VLMovieclipInitFromXml.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "crane2d/cocoa/CCString.h"
#include "crane2d/platform/CCFileUtils.h"
#include "framework/base/utils/VLFileUtils.h"
#include "framework/movieclip/info/VLAnimReader.h"

namespace vortlane {

namespace {

using Dict = VLMovieclipInitFromXml::Dict;

// atoi, saturated instead of undefined on overflow.
int wholeOf(const std::string& text) {
  errno = 0;
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  // Text such as "99999999999" fits a long long and is cut to INT_MAX here; text without leading
  // digits gives 0.
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// Borrows the dictionary without retaining it, so an adapter must not outlive the dictionary it
// was made from.
class PlistDict : public VLAnimDict {
 public:
  explicit PlistDict(Dict* dict) : m_dict(dict) {}

  bool has(const char* key) const override { return m_dict->objectForKey(key) != nullptr; }
  // Differs from has(): a nested dictionary under the key counts as present but has no string, so
  // this answers false for it.
  bool hasValue(const char* key) const override { return !text(key).empty(); }
  std::string text(const char* key) const override { return VLMovieclipInitFromXml::valueForKey(key, m_dict); }
  double number(const char* key) const override { return std::atof(text(key).c_str()); }
  int integer(const char* key) const override { return wholeOf(text(key)); }
  std::unique_ptr<VLAnimDict> dict(const char* key) const override {
    auto* inner = dynamic_cast<Dict*>(m_dict->objectForKey(key));
    if (!inner) return nullptr;
    return std::make_unique<PlistDict>(inner);
  }
  std::vector<std::string> keys() const override { return m_dict->allKeys(); }

 private:
  Dict* m_dict;
};

const VLAnimForm kPlistForm = {true, true, true};

}  // namespace

std::string VLMovieclipInitFromXml::valueForKey(const char* key, Dict* dict) {
  if (!dict || !key) return "";
  auto* text = dynamic_cast<crane2d::CCString*>(dict->objectForKey(key));
  return text ? text->getString() : "";
}

bool VLMovieclipInitFromXml::acceptOneFileDictAutoChoseParser(VLResFileNameStr* record, VLMovieClipInfoLib* lib) {
  if (!record) return false;
  if (record->m_bFlag) return true;
  if (!acceptOneFileDictAutoChoseParser(record->getName(), lib)) return false;
  // Set only after the path was accepted, so a record with an empty name can be tried again later.
  record->m_bFlag = true;
  return true;
}

bool VLMovieclipInitFromXml::acceptOneFileDictAutoChoseParser(const char* path, VLMovieClipInfoLib* lib) {
  if (!path || !*path) return false;
  return acceptOneFileDict(path, lib);
}

bool VLMovieclipInitFromXml::acceptOneFileDict(const char* path, VLMovieClipInfoLib* lib) {
  const char* full = VLFileUtils::getActualFullPathFromRelativePath(path);
  Dict* dict = crane2d::CCFileUtils::dictionaryWithContentsOfFile(full);
  return acceptOneFileDict(dict, lib);
}

bool VLMovieclipInitFromXml::acceptOneFileDict(Dict* dict, VLMovieClipInfoLib* lib) {
  if (dict && lib) readAnimRoot(PlistDict(dict), lib, kPlistForm);
  return true;
}

}  // namespace vortlane
