#ifndef FRAMEWORK_EVENTMAP_VLBASEEVENTDISPATCHER_H
#define FRAMEWORK_EVENTMAP_VLBASEEVENTDISPATCHER_H

#include <cstdint>
#include <list>
#include <map>

#include "crane2d/cocoa/CCObject.h"

class VLEvent;

// A native listener: a member function of an engine object taking the event.
typedef void (crane2d::CCObject::*SEL_VLEventHandler)(VLEvent*);
#define vlevent_selector(method) static_cast<SEL_VLEventHandler>(&method)

class IVLEventDispatcher : public crane2d::CCObject {
 public:
  virtual bool dispatchEvent(VLEvent* event) = 0;
  virtual bool hasEventListener(int type) = 0;
  virtual void addEventListener(int type, crane2d::CCObject* target, SEL_VLEventHandler handler,
                                int priority, int functionID) = 0;
  virtual void removeEventListener(int type, crane2d::CCObject* target, SEL_VLEventHandler handler,
                                   int functionID) = 0;
  virtual void addEventListenerScript(int type, intptr_t targetID, int functionID, int priority) = 0;
  virtual void removeEventListenerScript(int type, intptr_t targetID, int functionID) = 0;
};

// Per-type listener lists in ascending priority (ties in adding order),
// native member functions and script (target id, function id) pairs alike.
// Safe against adds, removes and nested dispatches from inside a listener.
class VLBaseEventDispatcher : public IVLEventDispatcher {
 public:
  VLBaseEventDispatcher();
  explicit VLBaseEventDispatcher(crane2d::CCObject* owner);
  ~VLBaseEventDispatcher() override;

  static VLBaseEventDispatcher* getNewOne();
  static VLBaseEventDispatcher* eventContextDispatcher();
  static VLBaseEventDispatcher* instance() { return eventContextDispatcher(); }

  bool dispatchEvent(VLEvent* event) override;
  bool hasEventListener(int type) override;
  void addEventListener(int type, crane2d::CCObject* target, SEL_VLEventHandler handler,
                        int priority, int functionID) override;
  void removeEventListener(int type, crane2d::CCObject* target, SEL_VLEventHandler handler,
                           int functionID) override;
  void addEventListenerScript(int type, intptr_t targetID, int functionID, int priority) override;
  void removeEventListenerScript(int type, intptr_t targetID, int functionID) override;

  bool isDelegateTargetDead() const;

 private:
  struct Listener;

  static void freeListener(Listener* listener);
  void releaseHold(Listener* listener);

  std::map<int, std::list<Listener*>> m_listeners;
  crane2d::CCObject* m_pOwner;
  unsigned int m_uOwnerID;
};

#endif
