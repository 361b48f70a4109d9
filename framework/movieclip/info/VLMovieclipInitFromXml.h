#ifndef FRAMEWORK_MOVIECLIP_INFO_VLMOVIECLIPINITFROMXML_H
#define FRAMEWORK_MOVIECLIP_INFO_VLMOVIECLIPINITFROMXML_H

#include <string>

#include "crane2d/cocoa/CCMutableDictionary.h"
#include "framework/base/utils/VLResFileNameStr.h"

namespace vortlane {

class VLMovieClipInfoLib;

// Reader of anim files in their property-list form.
class VLMovieclipInitFromXml {
 public:
  using Dict = crane2d::CCMutableDictionary<std::string, crane2d::CCObject*>;

  // Once per record: a record flagged loaded answers true at once.
  static bool acceptOneFileDictAutoChoseParser(VLResFileNameStr* record, VLMovieClipInfoLib* lib);
  // False for an empty path; an unreadable file loads nothing and answers true.
  static bool acceptOneFileDictAutoChoseParser(const char* path, VLMovieClipInfoLib* lib);
  static bool acceptOneFileDict(const char* path, VLMovieClipInfoLib* lib);
  static bool acceptOneFileDict(Dict* dict, VLMovieClipInfoLib* lib);

  // The string under the key; empty for a null dictionary, a missing key or another value.
  static std::string valueForKey(const char* key, Dict* dict);
};

}  // namespace vortlane

#endif
