#ifndef FRAMEWORK_MOVIECLIP_ELEMENT_VLMOVIECLIPELEMENT_H
#define FRAMEWORK_MOVIECLIP_ELEMENT_VLMOVIECLIPELEMENT_H

#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/cocoa/CCObject.h"
#include "framework/movieclip/info/VLMovieClipInfo.h"

namespace vortlane {

// One display element of a symbol's frame: its record (the library's) and
// the node made for it, which the owning sprite adds and removes.
class VLMovieClipElement : public crane2d::CCObject {
 public:
  // A new element (one reference, the caller's) for the record's type, or
  // null for a type that makes none.
  static VLMovieClipElement* createElementByInfo(const VLMovieClipElementInfo* info, int frameIndex);

  ~VLMovieClipElement() override;

  virtual void updateByInfo();
  virtual void updateByMotionInfo(const VLMovieClipElementInfo* start, const VLMovieClipElementInfo* end, int elapsed,
                                  int length);
  virtual bool createSelf() { return false; }
  virtual void setCurrentFrameIndex(int frameIndex) { m_nFrameIndex = frameIndex; }
  virtual void setPInfo(const VLMovieClipElementInfo* info) { m_pInfo = info; }
  virtual void doRest() {}
  virtual void removeFromStage() {}

  crane2d::CCNode* getNode() const { return m_pNode; }
  const VLMovieClipElementInfo* getPInfo() const { return m_pInfo; }

 protected:
  // Held with one reference; null releases the old one.
  void setNode(crane2d::CCNode* node);
  // Width and height factor of boxes: the rect is in content points.
  static float boxFactor();

  const VLMovieClipElementInfo* m_pInfo = nullptr;
  crane2d::CCNode* m_pNode = nullptr;
  int m_nFrameIndex = -1;
};

}  // namespace vortlane

#endif
