/*
 * Builds textured sprites, links them to a batch node or leaves them to draw themselves, and keeps
 * colour, texture, frame and children in step with that choice. The initialisers start from init,
 * which resets the sprite to self-rendering, then set texture and rect, and attach a batch node
 * last. In batch mode a change of transform sets dirty flags down the tree of child sprites, while
 * a colour change goes to the atlas at once if the sprite has a slot. Adding, removing and
 * reordering children also passes through the batch node, so that its quads follow the tree.
 */
#include "crane2d/sprite_nodes/CCSprite.h"

#include "crane2d/ccMacros.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/cocoa/CCAutoreleased.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/sprite_nodes/CCAnimationCache.h"
#include "crane2d/sprite_nodes/CCSpriteBatchNode.h"
#include "crane2d/sprite_nodes/CCSpriteFrame.h"
#include "crane2d/sprite_nodes/CCSpriteFrameCache.h"
#include "crane2d/textures/CCTextureCache.h"
#include "hostkit/foundation/IntegerRange.h"

namespace crane2d {
namespace {

// Shared by the factories, which differ in the initialiser they pass as a lambda;
// autoreleasedIfInit gets the new sprite and that lambda, so the result of init is handled in one
// place.
template <typename Init>
CCSprite* made(Init init) {
  return autoreleasedIfInit(new CCSprite(), init);
}

}  // namespace

CCSprite::CCSprite() {
  // The quad is zeroed first, then its corners are made opaque white to match the default colour
  // and opacity.
  m_sQuad = {};
  for (ccV3F_C4B_T2F* vertex : {&m_sQuad.tl, &m_sQuad.bl, &m_sQuad.tr, &m_sQuad.br})
    vertex->colors = {255, 255, 255, 255};
}

CCSprite::~CCSprite() { CC_SAFE_RELEASE(m_pobTexture); }

// ---- factories and initialisers ----

CCSprite* CCSprite::spriteWithTexture(CCTexture2D* texture) {
  return made([&](CCSprite* s) { return s->initWithTexture(texture); });
}

CCSprite* CCSprite::spriteWithTexture(CCTexture2D* texture, const CCRect& rect) {
  return made([&](CCSprite* s) { return s->initWithTexture(texture, rect); });
}

CCSprite* CCSprite::spriteWithTexture(CCTexture2D*, const CCRect&, const CCPoint&) { return nullptr; }

CCSprite* CCSprite::spriteWithSpriteFrame(CCSpriteFrame* frame) {
  return made([&](CCSprite* s) { return s->initWithSpriteFrame(frame); });
}

CCSprite* CCSprite::spriteWithSpriteFrameName(const char* name) {
  CCSpriteFrame* frame = name ? CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name) : nullptr;
  return frame ? spriteWithSpriteFrame(frame) : nullptr;
}

CCSprite* CCSprite::spriteWithFile(const char* file) {
  return made([&](CCSprite* s) { return s->initWithFile(file); });
}

CCSprite* CCSprite::spriteWithFile(const char* file, const CCRect& rect) {
  return made([&](CCSprite* s) { return s->initWithFile(file, rect); });
}

CCSprite* CCSprite::spriteWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect) {
  return made([&](CCSprite* s) { return s->initWithBatchNode(batchNode, rect); });
}

bool CCSprite::init() {
  // Drops any batch node, so an initialiser that wants one must call useBatchNode after init.
  useSelfRender();
  // With no texture, updateBlendFunc picks the plain alpha blend and turns m_bOpacityModifyRGB
  // off, so the defaults below have to come after this call.
  setTexture(nullptr);
  // A sprite starts with the premultiplied defaults whatever its texture.
  m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
  m_bOpacityModifyRGB = true;
  m_nOpacity = 255;
  m_sColor = m_sColorUnmodified = ccWHITE;
  m_bFlipX = m_bFlipY = false;
  m_eHonorParentTransform = CC_HONOR_PARENT_TRANSFORM_ALL;
  m_bHasChildren = false;
  m_obUnflippedOffsetPositionFromCenter = CCPointZero;
  m_sQuad = {};
  for (ccV3F_C4B_T2F* vertex : {&m_sQuad.tl, &m_sQuad.bl, &m_sQuad.tr, &m_sQuad.br})
    vertex->colors = {255, 255, 255, 255};
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  setTextureRectInPixels(CCRectZero, false, CCSizeZero, 1.0f);
  return true;
}

bool CCSprite::initWithTexture(CCTexture2D* texture) {
  if (!texture) return false;
  const CCSize size = texture->getContentSize();
  return initWithTexture(texture, CCRect(0, 0, size.width, size.height));
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
  init();
  // Replaces the premultiplied defaults from init with the blend function that suits this texture.
  setTexture(texture);
  setTextureRect(rect, 1.0f);
  return true;
}

bool CCSprite::initWithFile(const char* file) {
  CCTexture2D* texture = file ? CCTextureCache::sharedTextureCache()->addImage(file) : nullptr;
  return texture && initWithTexture(texture);
}

bool CCSprite::initWithFile(const char* file, const CCRect& rect) {
  CCTexture2D* texture = file ? CCTextureCache::sharedTextureCache()->addImage(file) : nullptr;
  return texture && initWithTexture(texture, rect);
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* frame) {
  if (!frame) return false;
  init();
  setTexture(frame->getTexture());
  setTextureRect(frame->getRect(), frame->getFrameScale());
  // Adds what setTextureRect was not given: the trim offset, the rotation and the untrimmed size.
  setDisplayFrame(frame);
  return true;
}

bool CCSprite::initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect) {
  if (!batchNode) return false;
  init();
  setTexture(batchNode->getTexture());
  setTextureRect(rect, 1.0f);
  // Last, because init clears the batch link. The sprite only points at the batch node here; it
  // gets an atlas slot when insertChild or addQuadFromSprite runs.
  useBatchNode(batchNode);
  return true;
}

bool CCSprite::initWithBatchNodeRectInPixels(CCSpriteBatchNode* batchNode, const CCRect& rect) {
  // Setting the whole texture first also rejects a batch node without one; the pixel rect then
  // replaces it, with its own size as the untrimmed size.
  if (!batchNode || !initWithTexture(batchNode->getTexture())) return false;
  setTextureRectInPixels(rect, false, rect.size, 1.0f);
  useBatchNode(batchNode);
  return true;
}

// ---- rendering mode ----

void CCSprite::useBatchNode(CCSpriteBatchNode* batchNode) {
  if (!batchNode) {
    CCLog("CCSprite::useBatchNode: no batch node given");
    return;
  }
  // Neither pointer is retained; the batch node's destructor calls useSelfRender on its
  // descendants, so they do not keep a dead atlas.
  m_bUsesBatchNode = true;
  m_pobTextureAtlas = batchNode->getTextureAtlas();
  m_pobBatchNode = batchNode;
}

// Cuts the link to the batch node and puts the quad corners back into the sprite's own pixel space
// at z 0. The atlas index is reset too, so a caller that still needs the old slot must read it
// before this call.
void CCSprite::useSelfRender() {
  m_uAtlasIndex = CCSpriteIndexNotInitialized;
  m_bUsesBatchNode = false;
  m_pobTextureAtlas = nullptr;
  m_pobBatchNode = nullptr;
  m_bDirty = m_bRecursiveDirty = false;
  float x1, y1, x2, y2;
  cornersInPixels(&x1, &y1, &x2, &y2);
  m_sQuad.bl.vertices = vertex3(x1, y1, 0);
  m_sQuad.br.vertices = vertex3(x2, y1, 0);
  m_sQuad.tl.vertices = vertex3(x1, y2, 0);
  m_sQuad.tr.vertices = vertex3(x2, y2, 0);
}

// ---- children ----

void CCSprite::addChild(CCNode* child) { CCNode::addChild(child); }

void CCSprite::addChild(CCNode* child, int zOrder) { CCNode::addChild(child, zOrder); }

void CCSprite::addChild(CCNode* child, int zOrder, int tag) {
  if (!child) return;
  auto* sprite = dynamic_cast<CCSprite*>(child);
  // A batch node draws its atlas and does not visit its children, so a node without a quad would
  // never appear below a batched sprite.
  if (m_bUsesBatchNode && !sprite) {
    CCLog("CCSprite::addChild: a batch-rendered sprite takes only sprites as children");
    return;
  }
  // The child list comes first, because atlasIndexForChild works out the slot from the child's
  // place among its siblings.
  CCNode::addChild(child, zOrder, tag);
  // Only a child that was really attached here may get an atlas slot.
  if (child->getParent() != this) return;
  if (m_bUsesBatchNode && m_pobBatchNode) {
    m_pobBatchNode->insertChild(sprite, m_pobBatchNode->atlasIndexForChild(sprite, zOrder));
  }
  m_bHasChildren = true;
}

void CCSprite::removeChild(CCNode* child, bool cleanup) {
  if (!child || !m_pChildren || !m_pChildren->containsObject(child)) return;
  if (m_bUsesBatchNode && m_pobBatchNode) {
    // The child leaves the atlas while it is still in the tree; removeSpriteFromAtlas takes its
    // nested sprites out as well.
    if (auto* sprite = dynamic_cast<CCSprite*>(child)) m_pobBatchNode->removeSpriteFromAtlas(sprite);
  }
  CCNode::removeChild(child, cleanup);
}

void CCSprite::removeAllChildrenWithCleanup(bool cleanup) {
  if (m_bUsesBatchNode && m_pobBatchNode && m_pChildren) {
    // Taking sprites out of the atlas does not alter m_pChildren, so the loop can run forward over
    // it.
    for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
      if (auto* sprite = dynamic_cast<CCSprite*>(m_pChildren->objectAtIndex(i)))
        m_pobBatchNode->removeSpriteFromAtlas(sprite);
    }
  }
  CCNode::removeAllChildrenWithCleanup(cleanup);
  m_bHasChildren = false;
}

void CCSprite::reorderChild(CCNode* child, int zOrder) {
  if (!child || !m_pChildren || !m_pChildren->containsObject(child)) return;
  if (zOrder == child->getZOrder()) return;
  if (!m_bUsesBatchNode) {
    CCNode::reorderChild(child, zOrder);
    return;
  }
  // The atlas order follows the tree order: take the child out and put it back.
  child->retain();
  // No cleanup, since the child comes straight back; adding it again gives it and its nested
  // sprites new atlas slots.
  removeChild(child, false);
  addChild(child, zOrder);
  child->release();
}

// ---- dirty flags ----

void CCSprite::markTransformDirty() {
  // A set recursive flag means the subtree has been marked already, so further moves while it is
  // set cost one test instead of a walk over the children.
  if (!m_bUsesBatchNode || m_bRecursiveDirty) return;
  m_bDirty = m_bRecursiveDirty = true;
  if (m_bHasChildren) setDirtyRecursively(true);
}

// The value is for this sprite alone; sprites below it are marked dirty in either case, and so on
// down the tree.
void CCSprite::setDirtyRecursively(bool value) {
  m_bDirty = m_bRecursiveDirty = value;
  if (!m_bHasChildren || !m_pChildren) return;
  for (unsigned int i = 0; i < m_pChildren->count(); ++i) {
    if (auto* sprite = dynamic_cast<CCSprite*>(m_pChildren->objectAtIndex(i)))
      sprite->setDirtyRecursively(true);
  }
}

// Like the setters after it, this lets the node store the value first and then flags the quad; for
// a self-rendered sprite markTransformDirty does nothing.
void CCSprite::setVertexZ(float vertexZ) {
  CCNode::setVertexZ(vertexZ);
  markTransformDirty();
}

void CCSprite::setRotation(float rotation) {
  CCNode::setRotation(rotation);
  markTransformDirty();
}

void CCSprite::setScale(float scale) {
  CCNode::setScale(scale);
  markTransformDirty();
}

void CCSprite::setScaleX(float scaleX) {
  CCNode::setScaleX(scaleX);
  markTransformDirty();
}

void CCSprite::setScaleY(float scaleY) {
  CCNode::setScaleY(scaleY);
  markTransformDirty();
}

void CCSprite::setPosition(const CCPoint& position) {
  CCNode::setPosition(position);
  markTransformDirty();
}

void CCSprite::setPositionInPixels(const CCPoint& position) {
  CCNode::setPositionInPixels(position);
  markTransformDirty();
}

void CCSprite::setPosition(float x, float y) {
  CCNode::setPosition(x, y);
  markTransformDirty();
}

void CCSprite::setPositionInPixels(float x, float y) {
  CCNode::setPositionInPixels(x, y);
  markTransformDirty();
}

void CCSprite::setSkewX(float skewX) {
  CCNode::setSkewX(skewX);
  markTransformDirty();
}

void CCSprite::setSkewY(float skewY) {
  CCNode::setSkewY(skewY);
  markTransformDirty();
}

void CCSprite::setIsVisible(bool visible) {
  CCNode::setIsVisible(visible);
  // The batch node draws its whole atlas in one call, so hiding a batched sprite has to go through
  // its quad too.
  markTransformDirty();
}

void CCSprite::setAnchorPoint(const CCPoint& point) {
  CCNode::setAnchorPoint(point);
  markTransformDirty();
}

void CCSprite::setIsRelativeAnchorPoint(bool relative) { CCNode::setIsRelativeAnchorPoint(relative); }

// ---- colour ----

GLubyte CCSprite::getOpacity() { return m_nOpacity; }

void CCSprite::setOpacity(GLubyte opacity) {
  m_nOpacity = opacity;
  // Starts again from the colour as set, so repeated fades do not pile up rounding: 200 at opacity
  // 128 becomes 100, and back at 255 it is 200 again.
  if (m_bOpacityModifyRGB) setColor(m_sColorUnmodified);
  updateColor();
}

const ccColor3B& CCSprite::getColor() { return m_bOpacityModifyRGB ? m_sColorUnmodified : m_sColor; }

void CCSprite::setColor(const ccColor3B& color) {
  m_sColor = m_sColorUnmodified = color;
  // The colour as set stays in m_sColorUnmodified and only the one in use is scaled. The product
  // is an int before the division, so 255 * 255 / 255 stays 255 instead of wrapping at a byte.
  if (m_bOpacityModifyRGB) {
    m_sColor.r = static_cast<GLubyte>(color.r * m_nOpacity / 255);
    m_sColor.g = static_cast<GLubyte>(color.g * m_nOpacity / 255);
    m_sColor.b = static_cast<GLubyte>(color.b * m_nOpacity / 255);
  }
  updateColor();
}

void CCSprite::setIsOpacityModifyRGB(bool value) { m_bOpacityModifyRGB = value; }

bool CCSprite::getIsOpacityModifyRGB() { return m_bOpacityModifyRGB; }

void CCSprite::setColorMultiplier(const ccColor4F& multiplier) {
  // The node's version runs first, as updateColor reads the node's combined multiplier.
  CCNode::setColorMultiplier(multiplier);
  updateColor();
}

void CCSprite::updateColor() {
  const ccColor4F& m = m_tCombinedColorMultiplier;
  // Multipliers come from scripts: a product beyond a byte reads as its nearest
  // end, NaN as 0.
  const ccColor4B color = {
      hostkit::clampedFromDouble<GLubyte>(m_sColor.r * m.r), hostkit::clampedFromDouble<GLubyte>(m_sColor.g * m.g),
      hostkit::clampedFromDouble<GLubyte>(m_sColor.b * m.b), hostkit::clampedFromDouble<GLubyte>(m_nOpacity * m.a)};
  m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = color;
  if (!m_bUsesBatchNode) return;
  // With a slot the new colours go into the atlas now; without one the sprite is only marked, and
  // insertChild copies the quad with these colours when it assigns a slot.
  if (m_uAtlasIndex != CCSpriteIndexNotInitialized) {
    writeQuadToAtlas();
  } else {
    m_bDirty = true;
  }
}

// ---- texture and blending ----

void CCSprite::setTexture(CCTexture2D* texture) {
  // Retaining before releasing keeps a texture alive that is set a second time. updateBlendFunc
  // comes last since it reads the new pointer, and it overrides a function set through
  // setBlendFunc.
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE(m_pobTexture);
  m_pobTexture = texture;
  updateBlendFunc();
}

CCTexture2D* CCSprite::getTexture() { return m_pobTexture; }

void CCSprite::updateBlendFunc() {
  if (m_pobTexture && m_pobTexture->getHasPremultipliedAlpha()) {
    m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    m_bOpacityModifyRGB = true;
  } else {
    // Here blending itself multiplies the colour by alpha, so RGB must not be scaled by opacity as
    // well. A missing texture takes this branch too.
    m_sBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    m_bOpacityModifyRGB = false;
  }
}

ccBlendFunc CCSprite::getBlendFunc() { return m_sBlendFunc; }

void CCSprite::setBlendFunc(ccBlendFunc blendFunc) { m_sBlendFunc = blendFunc; }

// ---- frames ----

void CCSprite::setDisplayFrame(CCSpriteFrame* frame) {
  if (!frame) return;
  m_obUnflippedOffsetPositionFromCenter = frame->getOffsetInPixels();
  // Skipping setTexture for the same texture keeps a blend function chosen by the caller while
  // frames of one sheet follow each other.
  if (frame->getTexture() != m_pobTexture) setTexture(frame->getTexture());
  m_bRectRotated = frame->isRotated();
  setTextureRectInPixels(frame->getRectInPixels(), frame->isRotated(), frame->getOriginalSizeInPixels(),
                         frame->getFrameScale());
}

// Compares the rect in points and the GL texture name, with 0 for no texture; offset, rotation and
// frame scale do not count.
bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame) {
  if (!frame) return false;
  const GLuint frameName = frame->getTexture() ? frame->getTexture()->getName() : 0;
  const GLuint ownName = m_pobTexture ? m_pobTexture->getName() : 0;
  return CCRect::CCRectEqualToRect(frame->getRect(), m_obRect) && frameName == ownName;
}

CCSpriteFrame* CCSprite::displayedFrame() {
  return CCSpriteFrame::frameWithTexture(m_pobTexture, m_obRectInPixels, m_bRectRotated,
                                         m_obUnflippedOffsetPositionFromCenter, m_obUntrimmedSizeInPixels,
                                         m_fFrameScale);
}

void CCSprite::setDisplayFrameWithAnimationName(const char* animationName, int frameIndex) {
  if (!animationName || frameIndex < 0) return;
  CCAnimation* animation = CCAnimationCache::sharedAnimationCache()->animationByName(animationName);
  // With 3 frames, indices 0 to 2 are accepted. Negative values were turned away before the cast
  // to unsigned.
  if (!animation || static_cast<unsigned int>(frameIndex) >= animation->getFrames()->count()) return;
  setDisplayFrame(animation->getFrames()->getObjectAtIndex(static_cast<unsigned int>(frameIndex)));
}

void CCSprite::setFlipX(bool flipX) {
  if (m_bFlipX == flipX) return;
  m_bFlipX = flipX;
  // Runs the rect set-up again with unchanged values, now that the flag differs.
  setTextureRectInPixels(m_obRectInPixels, m_bRectRotated, m_obUntrimmedSizeInPixels, m_fFrameScale);
}

void CCSprite::setFlipY(bool flipY) {
  if (m_bFlipY == flipY) return;
  m_bFlipY = flipY;
  setTextureRectInPixels(m_obRectInPixels, m_bRectRotated, m_obUntrimmedSizeInPixels, m_fFrameScale);
}

}  // namespace crane2d
