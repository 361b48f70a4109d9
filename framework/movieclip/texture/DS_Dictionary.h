#ifndef FRAMEWORK_MOVIECLIP_TEXTURE_DS_DICTIONARY_H
#define FRAMEWORK_MOVIECLIP_TEXTURE_DS_DICTIONARY_H

#include <string>
#include <vector>

#include <pugixml.hpp>

namespace vortlane {

// A small property-list reader on pugixml, walking nested dictionaries in
// document order.
class DS_Dictionary {
 public:
  DS_Dictionary();

  bool loadRootSubDictFromFile(const char* path);
  int getNumKeys() const;
  // "" past the last key.
  std::string getKey(int index) const;
  bool stepIntoSubDictWithKey(const char* key);
  // The root dictionary stays.
  void stepOutOfSubDict();
  std::vector<std::string> getStringArrayForKey(const char* key) const;

 private:
  // The element after the first "key" with this text whose next sibling is `kind`.
  pugi::xml_node valueAfterKey(const char* key, const char* kind) const;

  pugi::xml_document m_doc;
  std::vector<pugi::xml_node> m_stack;
};

}  // namespace vortlane

#endif
