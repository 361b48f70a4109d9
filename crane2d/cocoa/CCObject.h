#ifndef CRANE2D_COCOA_CCOBJECT_H
#define CRANE2D_COCOA_CCOBJECT_H

#include <map>

namespace crane2d {

class CCObject;

// The copy context: carries the object a subclass copies into, or null.
class CCZone {
 public:
  explicit CCZone(CCObject* copyObject = nullptr) : m_pCopyObject(copyObject) {}
  CCObject* m_pCopyObject;
};

class CCCopying {
 public:
  virtual CCObject* copyWithZone(CCZone* zone);
  virtual ~CCCopying() = default;
};

// Reference-counted root of every engine object. A release to zero outside a
// pool drain parks the object in the current pool instead of destroying it,
// so anything released during a frame stays valid until the frame's drain.
class CCObject : public CCCopying {
 public:
  CCObject();
  ~CCObject() override;

  virtual bool isEqual(const CCObject* other);
  virtual void update(double dt);

  CCObject* retain();
  void release();
  CCObject* autorelease();
  CCObject* copy();
  unsigned int retainCount() const { return m_uReference; }
  bool isSingleRefrence() const { return m_uReference == 1; }

  // Per-object event dispatchers, keyed by object id; holds one reference each.
  // Never destroyed: the exit drain's destructors still look here.
  static std::map<unsigned int, CCObject*>& eventDispatcherMap;
  static unsigned int uObjectCount;

  unsigned int m_uID;
  unsigned int m_nLuaID;
  unsigned int m_uReference;
  bool m_bManaged;
  bool m_bHasEventDispatcher;
};

}  // namespace crane2d

#endif
