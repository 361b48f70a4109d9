#ifndef FRAMEWORK_BASE_UTILS_VLSTRINGINTDICT_H
#define FRAMEWORK_BASE_UTILS_VLSTRINGINTDICT_H

#include <map>
#include <string>

#include "crane2d/cocoa/CCObject.h"

namespace vortlane {

// Two-way dictionary of texts and ids; ids are handed out from start + 1 on.
class VLStringIntDict : public crane2d::CCObject {
 public:
  explicit VLStringIntDict(int start);

  // True when the text was new; the id is written either way.
  bool addString(const std::string& text, int& id);
  // False for an unknown text (the id is left untouched).
  bool getInt(const std::string& text, int& id) const;
  const std::string* getString(int id) const;

 private:
  std::map<std::string, int> m_ids;
  std::map<int, const std::string*> m_texts;
  int m_lastID;
};

}  // namespace vortlane

#endif
