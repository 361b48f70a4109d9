#ifndef FRAMEWORK_EVENTMAP_VLEVENTMAP_H
#define FRAMEWORK_EVENTMAP_VLEVENTMAP_H

#include <map>
#include <string>
#include <vector>

#include "framework/eventmap/VLBaseEventDispatcher.h"

namespace vortlane {

// Native listeners a node maps on dispatchers, so that dropping the map (with
// its node) removes them all.
class IVLEventMap : public crane2d::CCObject {
 public:
  virtual void mapListener(IVLEventDispatcher* dispatcher, int type, crane2d::CCObject* target,
                           SEL_VLEventHandler handler, int priority) = 0;
  virtual void unmapListener(IVLEventDispatcher* dispatcher, int type, crane2d::CCObject* target,
                             SEL_VLEventHandler handler) = 0;
  virtual void unmapListeners() = 0;
  virtual const char* getClassName() = 0;
};

class VLEventMap : public IVLEventMap {
 public:
  // The dispatcher the map is made for (held), or null.
  explicit VLEventMap(IVLEventDispatcher* dispatcher = nullptr);
  ~VLEventMap() override;

  void mapListener(IVLEventDispatcher* dispatcher, int type, crane2d::CCObject* target, SEL_VLEventHandler handler,
                   int priority) override;
  void unmapListener(IVLEventDispatcher* dispatcher, int type, crane2d::CCObject* target,
                     SEL_VLEventHandler handler) override;
  void unmapListeners() override;
  const char* getClassName() override { return "vortlane::VLEventMap"; }

 private:
  struct Entry {
    IVLEventDispatcher* dispatcher;  // held
    crane2d::CCObject* target;
    SEL_VLEventHandler handler;
    int priority;
  };
  IVLEventDispatcher* m_pDispatcher;
  std::map<int, std::vector<Entry>> m_entries;
};

// Class-wide creators by class name; the first creator of a name is kept.
class ReflexClassFactory {
 public:
  using Creator = crane2d::CCObject* (*)();
  static void RegistClass(const std::string& name, Creator creator);
  static Creator creatorFor(const std::string& name);

 private:
  static std::map<std::string, Creator>& creators();
};

}  // namespace vortlane

#endif
