/*
 * Builds the index from sprite frame names to texture list names. Property lists come in through
 * the crane2d dictionary or through DS_Dictionary, and both routes collect the frames of a key in
 * reverse order and finish in addKey. The strings live in m_names, while the two public containers
 * hold pointers into it. The prefix and extension are built into each list name on reading, so
 * they must be set before a file is accepted.
 */
#include "framework/movieclip/texture/VLTextureInfoLib.h"

#include "crane2d/cocoa/CCMutableArray.h"
#include "crane2d/cocoa/CCString.h"
#include "crane2d/platform/CCFileUtils.h"
#include "framework/base/utils/VLFileUtils.h"
#include "framework/movieclip/texture/DS_Dictionary.h"

namespace vortlane {

std::string VLTextureInfoLib::textureFileUrlPreStr;
std::string VLTextureInfoLib::textureFileExtensionStr;

VLTextureInfoLib* VLTextureInfoLib::instance() {
  static VLTextureInfoLib* shared = new VLTextureInfoLib();
  return shared;
}

// Set elements keep their address when others are inserted, so the pointer holds until clearInfo;
// equal names share one string.
VLConstString* VLTextureInfoLib::own(const std::string& name) { return &*m_names.insert(name).first; }

void VLTextureInfoLib::addKey(const std::string& key, const std::vector<std::string>& framesLastFirst) {
  VLConstString* listName = own(textureFileUrlPreStr + key + textureFileExtensionStr);
  plistNameVec.push_back(listName);
  // Assignment overwrites, so a frame listed under two keys belongs to the key read last.
  for (const std::string& frame : framesLastFirst) frameNameToTextureListNameDict[frame] = listName;
}

bool VLTextureInfoLib::acceptOneFileDict(const std::string& path) {
  const char* full = VLFileUtils::getActualFullPathFromRelativePath(path.c_str());
  return acceptOneFileDict(crane2d::CCFileUtils::dictionaryWithContentsOfFile(full));
}

bool VLTextureInfoLib::acceptOneFileDict(Dict* dict) {
  if (!dict) return true;
  for (const std::string& key : dict->allKeys()) {
    std::vector<std::string> frames;
    if (auto* entry = dynamic_cast<Dict*>(dict->objectForKey(key))) {
      if (auto* array = dynamic_cast<crane2d::CCMutableArray<crane2d::CCObject*>*>(entry->objectForKey("frames"))) {
        // The test compares before it decrements, so the unsigned index runs from count - 1 down
        // to 0 and an empty array skips the body.
        for (unsigned int i = array->count(); i-- > 0;) {
          if (auto* text = dynamic_cast<crane2d::CCString*>(array->getObjectAtIndex(i)))
            frames.push_back(text->getString());
        }
      }
    }
    // A key without frames still puts its list name into plistNameVec.
    addKey(key, frames);
  }
  return true;
}

bool VLTextureInfoLib::acceptOneFileDsDict(const std::string& path) {
  DS_Dictionary reader;
  if (!reader.loadRootSubDictFromFile(VLFileUtils::getActualFullPathFromRelativePath(path.c_str()))) return true;
  const int count = reader.getNumKeys();
  for (int i = 0; i < count; ++i) {
    const std::string key = reader.getKey(i);
    if (!reader.stepIntoSubDictWithKey(key.c_str())) continue;
    std::vector<std::string> frames = reader.getStringArrayForKey("frames");
    // Must come before the next getKey, which reads whichever dictionary is on top.
    reader.stepOutOfSubDict();
    addKey(key, std::vector<std::string>(frames.rbegin(), frames.rend()));
  }
  return true;
}

bool VLTextureInfoLib::getTextureListNameByFrameName(const std::string& frameName, std::string& listName) const {
  auto found = frameNameToTextureListNameDict.find(frameName);
  if (found == frameNameToTextureListNameDict.end() || !found->second) return false;
  listName = *found->second;
  return true;
}

// Also true for a frame stored with a null list name, where getTextureListNameByFrameName answers
// false.
bool VLTextureInfoLib::haveFrame(const std::string& frameName) const {
  return frameNameToTextureListNameDict.count(frameName) != 0;
}

void VLTextureInfoLib::clearInfo() {
  frameNameToTextureListNameDict.clear();
  plistNameVec.clear();
  // Frees the strings, so pointers taken from either container earlier are invalid from here on.
  m_names.clear();
}

// Null entries are kept as null. Replaced names stay in m_names until clearInfo.
void VLTextureInfoLib::setPlistNameVec(const std::vector<VLConstString*>& names) {
  std::vector<VLConstString*> copies;
  for (VLConstString* name : names) copies.push_back(name ? own(*name) : nullptr);
  plistNameVec = copies;
}

void VLTextureInfoLib::setFrameNameToTextureListNameDict(const std::map<VLString, VLConstString*>& dict) {
  std::map<VLString, VLConstString*> copies;
  for (const auto& entry : dict) copies[entry.first] = entry.second ? own(*entry.second) : nullptr;
  frameNameToTextureListNameDict = copies;
}

}  // namespace vortlane
