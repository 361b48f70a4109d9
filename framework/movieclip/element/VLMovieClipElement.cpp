/*
 * Creates the element that matches a record's type and applies records to its node, either
 * directly or blended between two key frames. Creation sets the record before createSelf builds
 * the node, since the subclasses read it there. Both update paths write every transform property
 * again, because a cached node still carries the values of the frame it showed last.
 */
#include "framework/movieclip/element/VLMovieClipElement.h"

#include <cfloat>

#include "framework/movieclip/element/VLMovieClipElements.h"
#include "framework/movieclip/texture/VLTexturePixelFormatRule.h"

namespace vortlane {

namespace {

bool nearZero(double value) { return value > -FLT_EPSILON && value < FLT_EPSILON; }

// A node gets either a rotation or skews, never both. The unused kind is set to 0 to clear what an
// earlier frame left on a reused node.
void applyTurn(crane2d::CCNode* node, double rotation, double skewX, double skewY) {
  if (nearZero(rotation)) {
    node->setRotation(0);
    node->setSkewX(static_cast<float>(skewX));
    node->setSkewY(static_cast<float>(skewY));
  } else {
    node->setSkewX(0);
    node->setSkewY(0);
    node->setRotation(static_cast<float>(rotation));
  }
}

// The end angle taken the short way round from the start.
double shortWay(double start, double end) {
  // From 170 to -170 the difference is 340, so the end becomes 190 and the halfway angle is 180
  // instead of 0. Differences of exactly 180 are left as they are.
  if (start - end > 180) return end + 360;
  if (start - end < -180) return end - 360;
  return end;
}

}  // namespace

VLMovieClipElement* VLMovieClipElement::createElementByInfo(const VLMovieClipElementInfo* info, int frameIndex) {
  if (!info) return nullptr;
  VLMovieClipElement* element = nullptr;
  switch (info->type) {
    case kVLElementMovieClip:
    case kVLElementMovieClipToo:
    case kVLElementSimpleSprite:
    case kVLElementButton: element = new VLMovieClipSymbolElement(); break;
    case kVLElementBitmap: element = new VLMovieClipBitmapElement(); break;
    case kVLElementShape: element = new VLMovieClipShapeElement(); break;
    case kVLElementText: element = new VLMovieClipTextElement(); break;
    case kVLElementRect: element = new VLMovieClipRectElement(); break;
    case kVLElementNumberText: element = new VLMovieClipNumberTextElement(); break;
    case kVLElementInputText: element = new VLMovieClipInputTextElement(); break;
    case kVLElementParticle: element = new VLMovieClipParticleElement(); break;
    default: return nullptr;
  }
  // Record and frame index must be set before createSelf. Its result is not checked, so an element
  // without a node can be returned, and callers have to test getNode.
  element->setPInfo(info);
  element->setCurrentFrameIndex(frameIndex);
  element->createSelf();
  return element;
}

VLMovieClipElement::~VLMovieClipElement() { setNode(nullptr); }

void VLMovieClipElement::setNode(crane2d::CCNode* node) {
  // Retaining first keeps the node alive when the same one is set again.
  if (node) node->retain();
  if (m_pNode) m_pNode->release();
  m_pNode = node;
}

// With HD resources a box 200 wide stays 200; without them it becomes 100.
float VLMovieClipElement::boxFactor() {
  return VLTexturePixelFormatRule::instance()->getIsUseHDResource() ? 1.0f : 0.5f;
}

void VLMovieClipElement::updateByInfo() {
  if (!m_pNode || !m_pInfo) return;
  const VLMovieClipElementInfo& r = *m_pInfo;
  applyTurn(m_pNode, r.rotation, r.skewX, r.skewY);
  m_pNode->setScaleX(r.scaleX);
  m_pNode->setScaleY(r.scaleY);
  m_pNode->setAlpha(r.alpha);
  m_pNode->setColorMultiplier(r.colorMultiplier);
  m_pNode->setPosition(r.position);
  // The instance name's id serves as the tag, which is how a sprite finds its children by name.
  m_pNode->setTag(r.instanceNameID);
}

void VLMovieClipElement::updateByMotionInfo(const VLMovieClipElementInfo* s, const VLMovieClipElementInfo* e,
                                            int elapsed, int length) {
  // The length test also prevents a division by zero below.
  if (!m_pNode || !s || !e || length <= 0) return;
  // At 3 of 12 frames u is 0.25 and v is 0.75, so an alpha going from 1 to 0 becomes 0.75.
  const double u = static_cast<double>(elapsed) / length;
  const double v = 1 - u;
  auto mix = [&](double a, double b) { return v * a + u * b; };
  auto mixf = [&](double a, double b) { return static_cast<float>(mix(a, b)); };
  applyTurn(m_pNode, mix(s->rotation, shortWay(s->rotation, e->rotation)), mix(s->skewX, shortWay(s->skewX, e->skewX)),
            mix(s->skewY, shortWay(s->skewY, e->skewY)));
  m_pNode->setScaleX(mixf(s->scaleX, e->scaleX));
  m_pNode->setScaleY(mixf(s->scaleY, e->scaleY));
  m_pNode->setAlpha(mixf(s->alpha, e->alpha));
  const crane2d::ccColor4F& a = s->colorMultiplier;
  const crane2d::ccColor4F& b = e->colorMultiplier;
  m_pNode->setColorMultiplier({mixf(a.r, b.r), mixf(a.g, b.g), mixf(a.b, b.b), mixf(a.a, b.a)});
  m_pNode->setPosition(crane2d::CCPoint(mixf(s->position.x, e->position.x), mixf(s->position.y, e->position.y)));
  // A tag cannot be blended, so the start record's name applies for the whole tween.
  m_pNode->setTag(s->instanceNameID);
}

}  // namespace vortlane
