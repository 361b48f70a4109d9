#ifndef FRAMEWORK_MOVIECLIP_TEXTURE_VLTEXTUREINFOLIB_H
#define FRAMEWORK_MOVIECLIP_TEXTURE_VLTEXTUREINFOLIB_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "crane2d/cocoa/CCMutableDictionary.h"

namespace vortlane {

using VLString = std::string;
using VLConstString = const std::string;

// The texture index: which texture list (atlas property list) holds each
// sprite frame.
class VLTextureInfoLib {
 public:
  using Dict = crane2d::CCMutableDictionary<std::string, crane2d::CCObject*>;

  static VLTextureInfoLib* instance();
  static std::string textureFileUrlPreStr;
  static std::string textureFileExtensionStr;

  VLTextureInfoLib() = default;
  VLTextureInfoLib(const VLTextureInfoLib&) = delete;
  VLTextureInfoLib& operator=(const VLTextureInfoLib&) = delete;

  bool acceptOneFileDict(const std::string& path);
  bool acceptOneFileDict(Dict* dict);
  bool acceptOneFileDsDict(const std::string& path);
  bool acceptOneFileDictAutoChoseParse(const std::string& path) { return acceptOneFileDict(path); }
  // False (and the output untouched) for a frame the index does not know.
  bool getTextureListNameByFrameName(const std::string& frameName, std::string& listName) const;
  bool haveFrame(const std::string& frameName) const;
  void clearInfo();

  // Writing either container takes copies of its names.
  std::vector<VLConstString*>& getPlistNameVec() { return plistNameVec; }
  void setPlistNameVec(const std::vector<VLConstString*>& names);
  std::map<VLString, VLConstString*>& getFrameNameToTextureListNameDict() { return frameNameToTextureListNameDict; }
  void setFrameNameToTextureListNameDict(const std::map<VLString, VLConstString*>& dict);

  // Names owned by the index, in reading order.
  std::vector<VLConstString*> plistNameVec;
  std::map<VLString, VLConstString*> frameNameToTextureListNameDict;

 private:
  VLConstString* own(const std::string& name);
  void addKey(const std::string& key, const std::vector<std::string>& framesLastFirst);

  // Storage of every name the two containers point at.
  std::set<std::string> m_names;
};

}  // namespace vortlane

#endif
