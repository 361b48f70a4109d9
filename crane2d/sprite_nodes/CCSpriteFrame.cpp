/*
 * Holds one picture's rectangle twice, in pixels and in points, with a counted reference to its
 * texture. The factories and copyWithZone all end in the six-argument initWithTexture, which
 * stores through setTexture and setRectInPixels so that the reference count and both rectangles
 * stay in step. Setting either rectangle recomputes the other from the content-scale factor at
 * that moment.
 */
#include "crane2d/sprite_nodes/CCSpriteFrame.h"

#include "crane2d/ccMacros.h"
#include "crane2d/textures/CCTexture2D.h"

namespace crane2d {
namespace {

CCRect scaled(const CCRect& rect, float factor) {
  return CCRect(rect.origin.x * factor, rect.origin.y * factor, rect.size.width * factor,
                rect.size.height * factor);
}

CCRect divided(const CCRect& rect, float factor) {
  return CCRect(rect.origin.x / factor, rect.origin.y / factor, rect.size.width / factor,
                rect.size.height / factor);
}

}  // namespace

CCSpriteFrame::~CCSpriteFrame() { CC_SAFE_RELEASE(m_pobTexture); }

CCSpriteFrame* CCSpriteFrame::frameWithTexture(CCTexture2D* texture, const CCRect& rect) {
  auto* frame = new CCSpriteFrame();
  frame->initWithTexture(texture, rect);
  frame->autorelease();
  return frame;
}

CCSpriteFrame* CCSpriteFrame::frameWithTexture(CCTexture2D* texture, const CCRect& rectInPixels,
                                               bool rotated, const CCPoint& offset,
                                               const CCSize& originalSize, float frameScale) {
  auto* frame = new CCSpriteFrame();
  frame->initWithTexture(texture, rectInPixels, rotated, offset, originalSize, frameScale);
  frame->autorelease();
  return frame;
}

// Converts points to pixels and passes the rectangle's own size on as the untrimmed size. With a
// factor of 2, (10, 20, 30, 40) becomes (20, 40, 60, 80) with an original size of 60 x 80.
bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
  const CCRect inPixels = scaled(rect, CC_CONTENT_SCALE_FACTOR());
  return initWithTexture(texture, inPixels, false, CCPointZero, inPixels.size, 1.0f);
}

bool CCSpriteFrame::initWithTexture(CCTexture2D* texture, const CCRect& rectInPixels,
                                    bool rotated, const CCPoint& offset,
                                    const CCSize& originalSize, float frameScale) {
  setTexture(texture);
  setRectInPixels(rectInPixels);
  m_bRotated = rotated;
  m_obOffsetInPixels = offset;
  m_obOriginalSizeInPixels = originalSize;
  m_fFrameScale = frameScale;
  return true;
}

// The copy takes its own reference to the texture through setTexture, and the caller must release
// the copy.
CCObject* CCSpriteFrame::copyWithZone(CCZone*) {
  auto* copy = new CCSpriteFrame();
  copy->initWithTexture(m_pobTexture, m_obRectInPixels, m_bRotated, m_obOffsetInPixels,
                        m_obOriginalSizeInPixels, m_fFrameScale);
  return copy;
}

void CCSpriteFrame::setRectInPixels(const CCRect& rectInPixels) {
  m_obRectInPixels = rectInPixels;
  m_obRect = divided(rectInPixels, CC_CONTENT_SCALE_FACTOR());
}

void CCSpriteFrame::setRect(const CCRect& rect) {
  m_obRect = rect;
  m_obRectInPixels = scaled(rect, CC_CONTENT_SCALE_FACTOR());
}

void CCSpriteFrame::setTexture(CCTexture2D* texture) {
  // Retaining first matters when the same texture is set again: releasing first could destroy it
  // if this frame were its last holder.
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE(m_pobTexture);
  m_pobTexture = texture;
}

}  // namespace crane2d
