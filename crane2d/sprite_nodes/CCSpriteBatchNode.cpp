/*
 * Draws many sprites that share one texture with a single atlas draw call. insertChild gives a
 * sprite a quad slot, an atlas index and a place in m_pobDescendants under the same number, and
 * removeSpriteFromAtlas undoes this; both renumber the sprites behind and go on into nested
 * sprites. The order follows the tree: children with negative z come before their parent, the
 * others after it. When adding, the tree is changed before the atlas; when removing, the atlas
 * comes first. On draw, the descendants update their quads before the atlas is sent.
 */
#include "crane2d/sprite_nodes/CCSpriteBatchNode.h"

#include <cstdint>

#include "crane2d/ccMacros.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/effects/CCGrid.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/textures/CCTextureAtlas.h"
#include "crane2d/textures/CCTextureCache.h"

namespace crane2d {
namespace {

// The cast is unchecked, so this may be used only on arrays that hold nothing but sprites, as the
// descendants and this node's own children do.
CCSprite* spriteAt(CCArray* array, unsigned int index) {
  return static_cast<CCSprite*>(array->objectAtIndex(index));
}

// The atlas index of the sprite at the end of a chain of last (or first)
// children.
unsigned int edgeAtlasIndex(CCSprite* sprite, bool highest) {
  while (sprite && sprite->getChildrenCount() > 0) {
    CCArray* children = sprite->getChildren();
    auto* next = dynamic_cast<CCSprite*>(highest ? children->lastObject() : children->objectAtIndex(0));
    // A child that is no sprite has no atlas index, so the walk stops at its parent.
    if (!next) break;
    sprite = next;
  }
  return sprite ? sprite->getAtlasIndex() : 0;
}

}  // namespace

CCSpriteBatchNode::~CCSpriteBatchNode() {
  // A sprite that outlives this node must not keep writing into its atlas.
  for (unsigned int i = 0; m_pobDescendants && i < m_pobDescendants->count(); ++i)
    spriteAt(m_pobDescendants, i)->useSelfRender();
  CC_SAFE_RELEASE(m_pobTextureAtlas);
  CC_SAFE_RELEASE(m_pobDescendants);
}

CCSpriteBatchNode* CCSpriteBatchNode::batchNodeWithTexture(CCTexture2D* texture, unsigned int capacity) {
  auto* batch = new CCSpriteBatchNode();
  // A failed node is deleted directly, as it is not yet autoreleased; the destructor copes with an
  // atlas or descendants list that was never created.
  if (!batch->initWithTexture(texture, capacity)) {
    delete batch;
    return nullptr;
  }
  batch->autorelease();
  return batch;
}

CCSpriteBatchNode* CCSpriteBatchNode::batchNodeWithFile(const char* file, unsigned int capacity) {
  auto* batch = new CCSpriteBatchNode();
  if (!batch->initWithFile(file, capacity)) {
    delete batch;
    return nullptr;
  }
  batch->autorelease();
  return batch;
}

bool CCSpriteBatchNode::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
  if (!texture) return false;
  if (capacity > kMaxInitialCapacity) {
    CCLog("CCSpriteBatchNode: a capacity of %u quads is refused", capacity);
    return false;
  }
  m_blendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
  // A second call drops the previous atlas here, while the two lists below are created only once.
  CC_SAFE_RELEASE_NULL(m_pobTextureAtlas);
  m_pobTextureAtlas = new CCTextureAtlas();
  if (!m_pobTextureAtlas->initWithTexture(texture, capacity)) return false;
  if (!texture->getHasPremultipliedAlpha()) m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  if (!m_pChildren) {
    m_pChildren = new CCArray();
    m_pChildren->initWithCapacity(capacity);
  }
  if (!m_pobDescendants) {
    m_pobDescendants = new CCArray();
    m_pobDescendants->initWithCapacity(capacity);
  }
  return true;
}

bool CCSpriteBatchNode::initWithFile(const char* file, unsigned int capacity) {
  CCTexture2D* texture = file ? CCTextureCache::sharedTextureCache()->addImage(file) : nullptr;
  return initWithTexture(texture, capacity);
}

// ---- texture ----

CCTexture2D* CCSpriteBatchNode::getTexture() { return m_pobTextureAtlas->getTexture(); }

void CCSpriteBatchNode::setTexture(CCTexture2D* texture) {
  m_pobTextureAtlas->setTexture(texture);
  // Null or a premultiplied texture keeps the blend function in use.
  if (texture && !texture->getHasPremultipliedAlpha()) m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void CCSpriteBatchNode::setBlendFunc(ccBlendFunc blendFunc) { m_blendFunc = blendFunc; }

ccBlendFunc CCSpriteBatchNode::getBlendFunc() { return m_blendFunc; }

void CCSpriteBatchNode::setTextureAtlas(CCTextureAtlas* atlas) {
  // Without an atlas the node could neither draw nor place a sprite.
  if (!atlas || atlas == m_pobTextureAtlas) return;
  atlas->retain();
  m_pobTextureAtlas->release();
  m_pobTextureAtlas = atlas;
}

void CCSpriteBatchNode::increaseAtlasCapacity() {
  // Grows by about a third: 29 becomes 40, and the added 4 takes 0 to 1. The sum is done in 64
  // bits because four times a large capacity would wrap in 32.
  const uint64_t grown = (uint64_t(m_pobTextureAtlas->getCapacity()) * 4 + 4) / 3;
  if (grown > 0xffffffffu || !m_pobTextureAtlas->resizeCapacity(static_cast<unsigned int>(grown)))
    CCLog("CCSpriteBatchNode: the atlas cannot grow");
}

// ---- children ----

void CCSpriteBatchNode::addChild(CCNode* child) { CCNode::addChild(child); }

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder) { CCNode::addChild(child, zOrder); }

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag) {
  if (!child) return;
  auto* sprite = dynamic_cast<CCSprite*>(child);
  if (!sprite) {
    CCLog("CCSpriteBatchNode::addChild: only sprites can be added");
    return;
  }
  // The sprite has to be in the child list before atlasIndexForChild can place it; if it was not
  // attached, it gets no quad.
  CCNode::addChild(child, zOrder, tag);
  if (child->getParent() != this) return;
  insertChild(sprite, atlasIndexForChild(sprite, zOrder));
}

void CCSpriteBatchNode::reorderChild(CCNode* child, int zOrder) {
  if (!child || !m_pChildren->containsObject(child) || zOrder == child->getZOrder()) return;
  // Holds the child while it is out of the tree. Removing and adding it again moves the quads of
  // its nested sprites along with it.
  child->retain();
  removeChild(child, false);
  addChild(child, zOrder);
  child->release();
}

void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup) {
  if (!child || !m_pChildren->containsObject(child)) return;
  // The cast holds because addChild and addSpriteWithoutQuad admit only sprites.
  removeSpriteFromAtlas(static_cast<CCSprite*>(child));
  CCNode::removeChild(child, cleanup);
}

void CCSpriteBatchNode::removeChildAtIndex(unsigned int index, bool cleanup) {
  if (index >= m_pChildren->count()) {
    CCLog("CCSpriteBatchNode::removeChildAtIndex: no child at %u", index);
    return;
  }
  removeChild(static_cast<CCNode*>(m_pChildren->objectAtIndex(index)), cleanup);
}

void CCSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
  for (unsigned int i = 0; i < m_pChildren->count(); ++i) removeSpriteFromAtlas(spriteAt(m_pChildren, i));
  CCNode::removeAllChildrenWithCleanup(cleanup);
  // Clears what is left, such as quads from addQuadFromSprite, which does not list its sprite as a
  // descendant.
  m_pobDescendants->removeAllObjects();
  m_pobTextureAtlas->removeAllQuads();
}

// ---- atlas indices ----

bool CCSpriteBatchNode::hasDescendant(CCSprite* sprite) {
  return sprite && m_pobDescendants->containsObject(sprite);
}

unsigned int CCSpriteBatchNode::highestAtlasIndexInChild(CCSprite* sprite) { return edgeAtlasIndex(sprite, true); }

unsigned int CCSpriteBatchNode::lowestAtlasIndexInChild(CCSprite* sprite) { return edgeAtlasIndex(sprite, false); }

// Finds the slot from the sprite's place among its siblings, so the sprite must already be in its
// parent's child list. The answer is good only until the next insertion or removal shifts the
// indices.
unsigned int CCSpriteBatchNode::atlasIndexForChild(CCSprite* sprite, int z) {
  CCNode* parent = sprite ? sprite->getParent() : nullptr;
  CCArray* siblings = parent ? parent->getChildren() : nullptr;
  const unsigned int k = siblings ? siblings->indexOfObject(sprite) : CCArray::kNotFound;
  if (k == CCArray::kNotFound) {
    CCLog("CCSpriteBatchNode::atlasIndexForChild: the sprite is not among its parent's children");
    return 0;
  }
  auto* previous = k > 0 ? dynamic_cast<CCSprite*>(siblings->objectAtIndex(k - 1)) : nullptr;

  // At the top level the sprite goes right behind the previous sibling's chain of last children: a
  // sibling at 2 whose last child is at 4 gives 5.
  if (parent == this) return k == 0 ? 0 : highestAtlasIndexInChild(previous) + 1;

  auto* parentSprite = dynamic_cast<CCSprite*>(parent);
  if (!parentSprite) return 0;
  // A first child with negative z takes the parent's own slot: with the parent at 3 the child gets
  // 3, and insertChild then moves the parent to 4.
  if (k == 0) return z < 0 ? parentSprite->getAtlasIndex() : parentSprite->getAtlasIndex() + 1;
  if (!previous) return parentSprite->getAtlasIndex() + 1;
  // Neighbours on the same side of the parent follow each other; the first child with z of 0 or
  // more after negative ones starts just behind the parent.
  if ((previous->getZOrder() < 0) == (z < 0)) return highestAtlasIndexInChild(previous) + 1;
  return parentSprite->getAtlasIndex() + 1;
}

void CCSpriteBatchNode::insertChild(CCSprite* sprite, unsigned int index) {
  // An index equal to the count appends. Refusing a sprite that is already in keeps one sprite
  // from holding two slots.
  if (!sprite || index > m_pobDescendants->count() || hasDescendant(sprite)) {
    CCLog("CCSpriteBatchNode::insertChild: refused (no sprite, index %u past the descendants, or already in)",
          index);
    return;
  }
  sprite->useBatchNode(this);
  sprite->setAtlasIndex(index);
  // The quad copied in below is the sprite's present one; the flag has updateTransform rewrite it
  // at the next draw.
  sprite->setDirty(true);
  if (m_pobTextureAtlas->getTotalQuads() == m_pobTextureAtlas->getCapacity()) increaseAtlasCapacity();

  ccV3F_C4B_T2F_Quad quad = sprite->getQuad();
  m_pobTextureAtlas->insertQuad(&quad, index);
  m_pobDescendants->insertObject(sprite, index);
  // The sprites behind the new slot move up by one: inserting X at 1 into A, B, C gives B index 2
  // and C index 3.
  for (unsigned int i = index + 1; i < m_pobDescendants->count(); ++i) {
    CCSprite* later = spriteAt(m_pobDescendants, i);
    later->setAtlasIndex(later->getAtlasIndex() + 1);
  }

  CCArray* children = sprite->getChildren();
  for (unsigned int i = 0; children && i < children->count(); ++i) {
    auto* child = dynamic_cast<CCSprite*>(children->objectAtIndex(i));
    // The slot is worked out anew for each child, since an earlier insertion may have moved this
    // sprite and its siblings.
    if (child) insertChild(child, atlasIndexForChild(child, child->getZOrder()));
  }
}

void CCSpriteBatchNode::removeSpriteFromAtlas(CCSprite* sprite) {
  if (!hasDescendant(sprite)) {
    CCLog("CCSpriteBatchNode::removeSpriteFromAtlas: the sprite is not in this batch node");
    return;
  }
  // The quad must go before useSelfRender, which resets the atlas index.
  m_pobTextureAtlas->removeQuadAtIndex(sprite->getAtlasIndex());
  sprite->useSelfRender();

  const unsigned int index = m_pobDescendants->indexOfObject(sprite);
  sprite->retain();  // the descendants may hold the last reference
  m_pobDescendants->removeObjectAtIndex(index);
  // The sprites behind close the gap: with index 1 removed from three, the one at 2 becomes 1.
  for (unsigned int i = index; i < m_pobDescendants->count(); ++i) {
    CCSprite* later = spriteAt(m_pobDescendants, i);
    later->setAtlasIndex(later->getAtlasIndex() - 1);
  }

  CCArray* children = sprite->getChildren();
  for (unsigned int i = 0; children && i < children->count(); ++i) {
    if (auto* child = dynamic_cast<CCSprite*>(children->objectAtIndex(i))) removeSpriteFromAtlas(child);
  }
  sprite->release();
}

unsigned int CCSpriteBatchNode::rebuildIndexInOrder(CCSprite* parent, unsigned int index) {
  if (!hasDescendant(parent)) {
    CCLog("CCSpriteBatchNode::rebuildIndexInOrder: the sprite is not in this batch node");
    return index;
  }
  return rebuildSubtree(parent, index);
}

// Numbers a subtree in draw order and returns the next free index. Starting at 5, a sprite with
// children at z -1 and 2 gives the first child 5, itself 6 and the second child 7, and returns 8.
// Only the indices stored in the sprites change; quads and descendants stay where they are.
unsigned int CCSpriteBatchNode::rebuildSubtree(CCNode* node, unsigned int index) {
  CCArray* children = node->getChildren();
  unsigned int i = 0;
  for (; children && i < children->count(); ++i) {
    auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
    // Relies on the children being sorted by z; the second loop carries on from the same i.
    if (child->getZOrder() >= 0) break;
    index = rebuildSubtree(child, index);
  }
  // The batch node has no quad of its own, so it takes no number.
  if (node != this) {
    if (auto* sprite = dynamic_cast<CCSprite*>(node)) {
      sprite->setAtlasIndex(index);
      ++index;
    }
  }
  for (; children && i < children->count(); ++i)
    index = rebuildSubtree(static_cast<CCNode*>(children->objectAtIndex(i)), index);
  return index;
}

// ---- quad-level operations ----

void CCSpriteBatchNode::addQuadFromSprite(CCSprite* sprite, unsigned int index) {
  if (!sprite) return;
  // Several steps may be needed: index 5 with capacity 3 goes through 5 to 8.
  while (index >= m_pobTextureAtlas->getCapacity() ||
         m_pobTextureAtlas->getTotalQuads() == m_pobTextureAtlas->getCapacity()) {
    const unsigned int before = m_pobTextureAtlas->getCapacity();
    increaseAtlasCapacity();
    // Without this exit an atlas that cannot grow would keep the loop running for ever.
    if (m_pobTextureAtlas->getCapacity() <= before) return;
  }
  sprite->useBatchNode(this);
  sprite->setAtlasIndex(index);
  ccV3F_C4B_T2F_Quad quad = sprite->getQuad();
  m_pobTextureAtlas->insertQuad(&quad, index);
  sprite->setDirty(true);
  // The sprite was not added to m_pobDescendants, whose members draw updates, so its quad is
  // written now.
  sprite->updateTransform();
}

void CCSpriteBatchNode::addSpriteWithoutQuad(CCSprite* sprite, unsigned int index, int tag) {
  if (!sprite) return;
  sprite->setAtlasIndex(index);
  unsigned int position = 0;
  for (unsigned int i = 0; i < m_pobDescendants->count(); ++i) {
    if (spriteAt(m_pobDescendants, i)->getAtlasIndex() >= index) ++position;
  }
  m_pobDescendants->insertObject(sprite, position);
  // Calls the node's addChild directly, because this class's own version would insert a quad; the
  // index serves as the z order.
  CCNode::addChild(sprite, static_cast<int>(index), tag);
}

// ---- drawing ----

void CCSpriteBatchNode::visit() {
  if (!m_bIsVisible) return;
  // Unlike a plain node, the ignore-alpha flag is not consulted here.
  m_fCombinedAlpha = m_pParent ? m_fAlpha * m_pParent->getCombinedAlpha() : m_fAlpha;
  glPushMatrix();
  const bool grid = m_pGrid && m_pGrid->isActive();
  if (grid) {
    m_pGrid->beforeDraw();
    transformAncestors();
  }
  transform();
  // Children are not visited one by one: their quads are part of the atlas drawn here.
  draw();
  if (grid) m_pGrid->afterDraw(this);
  glPopMatrix();
}

void CCSpriteBatchNode::draw() {
  if (m_pobTextureAtlas->getTotalQuads() == 0) return;
  // Quads have to be brought up to date before drawQuads sends the atlas.
  for (unsigned int i = 0; i < m_pobDescendants->count(); ++i) spriteAt(m_pobDescendants, i)->updateTransform();

  // GL state is touched only when the function differs from CC_BLEND_SRC and CC_BLEND_DST, and
  // that pair is put back afterwards for whatever is drawn next.
  const bool newBlend = m_blendFunc.src != CC_BLEND_SRC || m_blendFunc.dst != CC_BLEND_DST;
  if (newBlend) glBlendFunc(m_blendFunc.src, m_blendFunc.dst);
  m_pobTextureAtlas->drawQuads();
  if (newBlend) glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);
}

}  // namespace crane2d
