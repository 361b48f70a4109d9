#ifndef FRAMEWORK_EVENTMAP_VLEVENT_H
#define FRAMEWORK_EVENTMAP_VLEVENT_H

#include <string>

#include "crane2d/cocoa/CCObject.h"

// A typed framework event. Dispatchers set the target on every dispatch.
class VLEvent : public crane2d::CCObject {
 public:
  static VLEvent* gerVLEvent(int type);
  static VLEvent* gerVLEvent(int type, int data);
  static VLEvent* gerVLEvent(int type, crane2d::CCObject* object);
  static VLEvent* gerVLEvent(int type, const std::string& data);
  static VLEvent* gerVLEventLuaEvent(int type, int luaEventIndex);

  explicit VLEvent(int type);
  ~VLEvent() override;

  void stopAnotherEvent() { isStopAnotherEvent = true; }
  void stopstopPropagation() { isStopstopPropagation = true; }
  void stopImmediatePropagation() {
    isStopstopPropagation = true;
    isStopImmediatePropagation = true;
  }

  // The class name script listeners receive the event under.
  virtual const char* scriptClassName() const { return "VLEvent"; }

  // The target while it lives, else null. The event holds no reference: the
  // target's object id tells whether it still has its dispatcher.
  crane2d::CCObject* liveTarget() const;

  int eventType;
  crane2d::CCObject* pTargert = nullptr;
  unsigned int m_uTargetID = 0;  // object id of pTargert
  int luaEventIndex = 0;
  bool isStopAnotherEvent = false;
  bool isStopstopPropagation = false;
  bool isStopImmediatePropagation = false;
};

class VLEventInt : public VLEvent {
 public:
  VLEventInt(int type, int data) : VLEvent(type), intData(data) {}
  const char* scriptClassName() const override { return "VLEventInt"; }

  int intData;
};

class VLEventString : public VLEvent {
 public:
  VLEventString(int type, const std::string& data) : VLEvent(type), stringData(data) {}
  const char* scriptClassName() const override { return "VLEventString"; }

  std::string stringData;
};

// Carries an object, held while the event lives so a kept event never hands
// out a freed one.
class VLEventVLCObject : public VLEvent {
 public:
  VLEventVLCObject(int type, crane2d::CCObject* object) : VLEvent(type), pCCObject(object) {
    if (pCCObject) pCCObject->retain();
  }
  ~VLEventVLCObject() override {
    if (pCCObject) pCCObject->release();
  }
  const char* scriptClassName() const override { return "VLEventVLCObject"; }

  crane2d::CCObject* getPCCObject() const { return pCCObject; }
  void setPCCObject(crane2d::CCObject* object) {
    if (object) object->retain();
    if (pCCObject) pCCObject->release();
    pCCObject = object;
  }

  crane2d::CCObject* pCCObject;
};

#endif
