/*
 * Keeps a text-to-id map and an id-to-text map in step, storing each text once.
 */
#include "framework/base/utils/VLStringIntDict.h"

namespace vortlane {

VLStringIntDict::VLStringIntDict(int start) : m_lastID(start) {}

bool VLStringIntDict::addString(const std::string& text, int& id) {
  auto inserted = m_ids.insert(std::make_pair(text, m_lastID + 1));
  id = inserted.first->second;
  if (!inserted.second) return false;
  ++m_lastID;
  // Points at the key inside m_ids, whose nodes stay in place as the map grows. From start 100 the
  // first new text gets 101; adding it again returns false with 101.
  m_texts[id] = &inserted.first->first;
  return true;
}

bool VLStringIntDict::getInt(const std::string& text, int& id) const {
  auto found = m_ids.find(text);
  if (found == m_ids.end()) return false;
  id = found->second;
  return true;
}

const std::string* VLStringIntDict::getString(int id) const {
  auto found = m_texts.find(id);
  return found == m_texts.end() ? nullptr : found->second;
}

}  // namespace vortlane
