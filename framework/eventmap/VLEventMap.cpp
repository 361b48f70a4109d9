/*
 * Records the native listeners it adds to dispatchers, so that they can be removed together when
 * the map is cleared or destroyed. Each entry holds one reference on its dispatcher, taken on
 * mapping and given back after the listener is removed; targets are not retained. A separate table
 * maps class names to creator functions and starts out with the event map itself.
 */
#include "framework/eventmap/VLEventMap.h"

namespace vortlane {

VLEventMap::VLEventMap(IVLEventDispatcher* dispatcher) : m_pDispatcher(dispatcher) {
  if (m_pDispatcher) m_pDispatcher->retain();
}

VLEventMap::~VLEventMap() {
  unmapListeners();
  if (m_pDispatcher) m_pDispatcher->release();
}

void VLEventMap::mapListener(IVLEventDispatcher* dispatcher, int type, crane2d::CCObject* target,
                             SEL_VLEventHandler handler, int priority) {
  if (!dispatcher || !handler) return;
  std::vector<Entry>& entries = m_entries[type];
  // Dispatcher, target and handler identify an entry within a type. Mapping the same three again
  // with another priority changes nothing; unmap first to change it.
  for (const Entry& entry : entries) {
    if (entry.dispatcher == dispatcher && entry.target == target && entry.handler == handler) return;
  }
  dispatcher->retain();
  entries.push_back({dispatcher, target, handler, priority});
  dispatcher->addEventListener(type, target, handler, priority, 0);
}

void VLEventMap::unmapListener(IVLEventDispatcher* dispatcher, int type, crane2d::CCObject* target,
                               SEL_VLEventHandler handler) {
  auto found = m_entries.find(type);
  if (found == m_entries.end()) return;
  std::vector<Entry>& entries = found->second;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->dispatcher == dispatcher && it->target == target && it->handler == handler) {
      // Copied and erased before calling out, because the removal may change this vector and
      // invalidate the iterator.
      Entry entry = *it;
      entries.erase(it);
      entry.dispatcher->removeEventListener(type, entry.target, entry.handler, 0);
      entry.dispatcher->release();
      return;
    }
  }
}

void VLEventMap::unmapListeners() {
  // Taken out first: a removal may run code that maps or unmaps again.
  std::map<int, std::vector<Entry>> entries;
  entries.swap(m_entries);
  for (auto& [type, list] : entries) {
    for (Entry& entry : list) {
      // The listener goes before the reference does, as this release may free the dispatcher.
      entry.dispatcher->removeEventListener(type, entry.target, entry.handler, 0);
      entry.dispatcher->release();
    }
  }
}

namespace {

crane2d::CCObject* makeEventMap() {
  auto* map = new VLEventMap();
  map->autorelease();
  return map;
}

}  // namespace

// Made on first use with the start-up registration of the event map (in
// this unit, so it cannot be left out of a link that uses the factory).
std::map<std::string, ReflexClassFactory::Creator>& ReflexClassFactory::creators() {
  static auto* map = new std::map<std::string, Creator>{{"vortlane::VLEventMap", &makeEventMap}};
  return *map;
}

void ReflexClassFactory::RegistClass(const std::string& name, Creator creator) {
  creators().emplace(name, creator);
}

ReflexClassFactory::Creator ReflexClassFactory::creatorFor(const std::string& name) {
  auto found = creators().find(name);
  // A null result means no creator has the name, so callers must check before calling it.
  return found == creators().end() ? nullptr : found->second;
}

}  // namespace vortlane
