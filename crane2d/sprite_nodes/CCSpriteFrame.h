#ifndef CRANE2D_SPRITE_NODES_CCSPRITEFRAME_H
#define CRANE2D_SPRITE_NODES_CCSPRITEFRAME_H

#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

class CCTexture2D;

// One picture inside a texture: its rectangle (possibly stored turned by 90
// degrees), the offset of the trimmed picture's centre from the untrimmed
// frame's centre, the untrimmed size and the frame scale (shown at 1 / scale
// of its pixel size; 0 and 1 both mean no scaling).
class CCSpriteFrame : public CCObject {
 public:
  CCSpriteFrame() = default;
  ~CCSpriteFrame() override;

  // Rect in points; no offset, original size = the rect's pixel size.
  static CCSpriteFrame* frameWithTexture(CCTexture2D* texture, const CCRect& rect);
  static CCSpriteFrame* frameWithTexture(CCTexture2D* texture, const CCRect& rectInPixels,
                                         bool rotated, const CCPoint& offset,
                                         const CCSize& originalSize, float frameScale = 1.0f);
  bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
  bool initWithTexture(CCTexture2D* texture, const CCRect& rectInPixels, bool rotated,
                       const CCPoint& offset, const CCSize& originalSize, float frameScale = 1.0f);

  // A new frame (not autoreleased) with the same texture and values.
  CCObject* copyWithZone(CCZone* zone) override;

  const CCRect& getRectInPixels() const { return m_obRectInPixels; }
  // Both rectangles follow each other through the content-scale factor.
  void setRectInPixels(const CCRect& rectInPixels);
  bool isRotated() const { return m_bRotated; }
  void setRotated(bool rotated) { m_bRotated = rotated; }
  const CCRect& getRect() const { return m_obRect; }
  void setRect(const CCRect& rect);
  const CCPoint& getOffsetInPixels() const { return m_obOffsetInPixels; }
  void setOffsetInPixels(const CCPoint& offset) { m_obOffsetInPixels = offset; }
  const CCSize& getOriginalSizeInPixels() const { return m_obOriginalSizeInPixels; }
  void setOriginalSizeInPixels(const CCSize& size) { m_obOriginalSizeInPixels = size; }
  float getFrameScale() const { return m_fFrameScale; }
  void setFrameScale(float scale) { m_fFrameScale = scale; }
  CCTexture2D* getTexture() const { return m_pobTexture; }
  // Retains the new texture, then releases the old one.
  void setTexture(CCTexture2D* texture);

 private:
  CCRect m_obRectInPixels;
  bool m_bRotated = false;
  float m_fFrameScale = 1.0f;
  CCRect m_obRect;
  CCPoint m_obOffsetInPixels;
  CCSize m_obOriginalSizeInPixels;
  CCTexture2D* m_pobTexture = nullptr;
};

}  // namespace crane2d

#endif
