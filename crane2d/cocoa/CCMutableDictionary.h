/*
 * Holds a std::map of retained values with one cursor stored in the object. A walk calls begin(),
 * then next() until the entries run out; the cursor is shared, so two walks over the same
 * dictionary can't overlap. Removing the entry under the cursor moves the cursor on first, so a
 * walk survives removals.
 */
#ifndef CRANE2D_COCOA_CCMUTABLEDICTIONARY_H
#define CRANE2D_COCOA_CCMUTABLEDICTIONARY_H

#include <map>
#include <string>
#include <vector>

#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

// Key-ordered map with a built-in iteration cursor; retains its values.
template <class K = std::string, class T = CCObject*>
class CCMutableDictionary : public CCObject {
 public:
  using CCObjectMapIter = typename std::map<K, T>::iterator;

  CCMutableDictionary() : m_bBegin(false) {}
  ~CCMutableDictionary() override { removeAllObjects(); }

  unsigned int count() const { return static_cast<unsigned int>(m_Map.size()); }

  std::vector<K> allKeys() const {
    std::vector<K> keys;
    for (const auto& entry : m_Map) keys.push_back(entry.first);
    return keys;
  }

  std::vector<K> allKeysForObject(T object) const {
    std::vector<K> keys;
    for (const auto& entry : m_Map) {
      if (entry.second == object) keys.push_back(entry.first);
    }
    return keys;
  }

  T objectForKey(const K& key) const {
    auto found = m_Map.find(key);
    return found == m_Map.end() ? nullptr : found->second;
  }

  // An existing key keeps its old value.
  bool setObject(T object, const K& key) {
    // insert does nothing when the key exists, so the object is retained only if it went in.
    auto inserted = m_Map.insert(std::make_pair(key, object));
    if (!inserted.second) return false;
    if (object) object->retain();
    return true;
  }

  void removeObjectForKey(const K& key) {
    auto found = m_Map.find(key);
    if (found == m_Map.end() || !found->second) return;
    // Erasing invalidates just the iterator to that entry. With keys a, b, c and the cursor at b,
    // removing b moves it to c; removing c then ends the walk.
    if (m_bBegin && found == m_MapIter && ++m_MapIter == m_Map.end()) m_bBegin = false;
    T value = found->second;
    m_Map.erase(found);
    value->release();
  }

  void removeAllObjects() {
    std::map<K, T> held;
    held.swap(m_Map);
    m_bBegin = false;
    for (auto& entry : held) {
      if (entry.second) entry.second->release();
    }
  }

  bool begin() {
    if (m_Map.empty()) return false;
    m_MapIter = m_Map.begin();
    m_bBegin = true;
    return true;
  }

  T next(K* key = nullptr) {
    if (!m_bBegin) return nullptr;
    T value = m_MapIter->second;
    if (key) *key = m_MapIter->first;
    // Advancing before returning lets the caller remove the returned key at once.
    ++m_MapIter;
    if (m_MapIter == m_Map.end()) m_bBegin = false;
    return value;
  }

  void end() { m_bBegin = false; }

  // Walks with other's own cursor, so a walk in progress there is restarted and ended. The caller
  // owns the result, which isn't autoreleased.
  static CCMutableDictionary<K, T>* dictionaryWithDictionary(CCMutableDictionary<K, T>* other) {
    auto* result = new CCMutableDictionary<K, T>();
    if (!other || !other->begin()) return result;
    K key;
    while (other->m_bBegin) {
      T value = other->next(&key);
      result->setObject(value, key);
    }
    return result;
  }

 private:
  std::map<K, T> m_Map;
  bool m_bBegin;
  // Meaningful only while m_bBegin is true.
  CCObjectMapIter m_MapIter;
};

}  // namespace crane2d

#endif
