/*
 * Reads a property list through a stack of pugixml nodes, where the back of m_stack is the
 * dictionary that lookups search. Loading resets the stack to the root dictionary, stepping in
 * pushes a nested one and stepping out pops it, so each successful step in needs a matching step
 * out. The nodes are handles into m_doc and hold no data of their own.
 */
#include "framework/movieclip/texture/DS_Dictionary.h"

#include <cstring>

#include "crane2d/platform/CCCommon.h"
#include "crane2d/platform/CCFileUtils.h"

namespace vortlane {

// Builds an empty root dictionary, so the stack has a back element and lookups work before a load.
DS_Dictionary::DS_Dictionary() {
  pugi::xml_node plist = m_doc.append_child("plist");
  plist.append_attribute("version") = "1.0";
  m_stack.push_back(plist.append_child("dict"));
}

bool DS_Dictionary::loadRootSubDictFromFile(const char* path) {
  const char* full = crane2d::CCFileUtils::fullPathFromRelativePath(path ? path : "");
  unsigned long size = 0;
  unsigned char* data = crane2d::CCFileUtils::getFileData(full, "r", &size);
  if (!data) {
    crane2d::CCLog("%s", "File was not found");
    return false;
  }
  pugi::xml_parse_result result = m_doc.load_buffer(data, size);
  // load_buffer parses a copy of its own, so the data can go at once.
  delete[] data;
  if (!result) {
    crane2d::CCLog("%s", result.description());
    return false;
  }
  m_stack.assign(1, m_doc.child("plist").child("dict"));
  return true;
}

int DS_Dictionary::getNumKeys() const {
  int elements = 0;
  for (pugi::xml_node child = m_stack.back().first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) ++elements;
  }
  // Keys and values alternate as elements, so two elements make one entry.
  return elements / 2;
}

std::string DS_Dictionary::getKey(int index) const {
  int position = 0;
  for (pugi::xml_node child = m_stack.back().first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    // Key i is element 2 * i: index 1 matches at position 2, the third element.
    if (position++ == index * 2) return child.child_value();
  }
  return "";
}

pugi::xml_node DS_Dictionary::valueAfterKey(const char* key, const char* kind) const {
  for (pugi::xml_node child = m_stack.back().child("key"); child; child = child.next_sibling("key")) {
    if (std::strcmp(child.child_value(), key) != 0) continue;
    pugi::xml_node value = child.next_sibling();
    while (value && value.type() != pugi::node_element) value = value.next_sibling();
    // A value of another kind does not end the search; a later key with the same text may still
    // match.
    if (value && std::strcmp(value.name(), kind) == 0) return value;
  }
  return pugi::xml_node();
}

bool DS_Dictionary::stepIntoSubDictWithKey(const char* key) {
  pugi::xml_node dict = valueAfterKey(key ? key : "", "dict");
  if (!dict) return false;
  m_stack.push_back(dict);
  return true;
}

void DS_Dictionary::stepOutOfSubDict() {
  if (m_stack.size() > 1) m_stack.pop_back();
}

std::vector<std::string> DS_Dictionary::getStringArrayForKey(const char* key) const {
  std::vector<std::string> texts;
  pugi::xml_node array = valueAfterKey(key ? key : "", "array");
  for (pugi::xml_node child = array.first_child(); child; child = child.next_sibling()) {
    if (child.type() == pugi::node_element) texts.emplace_back(child.child_value());
  }
  return texts;
}

}  // namespace vortlane
