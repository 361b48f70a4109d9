#ifndef CRANE2D_SPRITE_NODES_CCSPRITEBATCHNODE_H
#define CRANE2D_SPRITE_NODES_CCSPRITEBATCHNODE_H

#include "crane2d/CCProtocols.h"
#include "crane2d/base_nodes/CCNode.h"

namespace crane2d {

class CCArray;
class CCSprite;
class CCTexture2D;
class CCTextureAtlas;

// Draws its sprites, and their sprite children at any depth, from one texture
// atlas with one draw call. Its descendants are kept in drawing order (for
// each node: children with negative z, the node, the other children), and
// the descendant at position i owns quad i of the atlas. Only sprites can be
// added.
class CCSpriteBatchNode : public CCNode, public CCTextureProtocol {
 public:
  static const unsigned int kDefaultCapacity = 29;
  // Quads asked for at creation beyond any real use (about 96 MB of quads).
  static const unsigned int kMaxInitialCapacity = 1u << 20;

  CCSpriteBatchNode() = default;
  ~CCSpriteBatchNode() override;

  // Null when the texture cannot be had or the capacity is above the maximum.
  static CCSpriteBatchNode* batchNodeWithTexture(CCTexture2D* texture,
                                                 unsigned int capacity = kDefaultCapacity);
  static CCSpriteBatchNode* batchNodeWithFile(const char* file, unsigned int capacity = kDefaultCapacity);
  bool initWithTexture(CCTexture2D* texture, unsigned int capacity);
  bool initWithFile(const char* file, unsigned int capacity);

  void addChild(CCNode* child) override;
  void addChild(CCNode* child, int zOrder) override;
  // Refuses (logged) a child that is not a sprite.
  void addChild(CCNode* child, int zOrder, int tag) override;
  void removeChild(CCNode* child, bool cleanup) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void reorderChild(CCNode* child, int zOrder) override;
  void draw() override;
  // Draws the atlas only: the children are drawn through their quads.
  void visit() override;

  CCTexture2D* getTexture() override;
  void setTexture(CCTexture2D* texture) override;
  void setBlendFunc(ccBlendFunc blendFunc) override;
  ccBlendFunc getBlendFunc() override;

  CCTextureAtlas* getTextureAtlas() { return m_pobTextureAtlas; }
  // Keeps the atlas it holds on the same or a null atlas.
  void setTextureAtlas(CCTextureAtlas* atlas);
  CCArray* getDescendants() { return m_pobDescendants; }

  // Capacity becomes (capacity x 4 + 4) / 3.
  void increaseAtlasCapacity();
  // Refused (logged) past the children.
  void removeChildAtIndex(unsigned int index, bool cleanup);
  // Puts the sprite's quad, and its children's, at `index` of the atlas;
  // refused (logged) past the descendants or for a sprite already among them.
  void insertChild(CCSprite* sprite, unsigned int index);
  // Takes the sprite's quads, and its children's, out of the atlas; refused
  // (logged) for a sprite that is not among the descendants.
  void removeSpriteFromAtlas(CCSprite* sprite);
  // Renumbers the subtree in drawing order from `index`; the next free index.
  unsigned int rebuildIndexInOrder(CCSprite* parent, unsigned int index);
  unsigned int highestAtlasIndexInChild(CCSprite* sprite);
  unsigned int lowestAtlasIndexInChild(CCSprite* sprite);
  // Where a sprite already added under its parent at z belongs in the atlas.
  unsigned int atlasIndexForChild(CCSprite* sprite, int z);

  // Quad-level operations for tile-map layers, which keep their own order:
  // a quad at `index` with no child or descendant entry, and a sprite that
  // takes over the quad already at `index`.
  void addQuadFromSprite(CCSprite* sprite, unsigned int index);
  void addSpriteWithoutQuad(CCSprite* sprite, unsigned int index, int tag);

 protected:
  unsigned int rebuildSubtree(CCNode* node, unsigned int index);
  bool hasDescendant(CCSprite* sprite);

  CCTextureAtlas* m_pobTextureAtlas = nullptr;
  ccBlendFunc m_blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
  CCArray* m_pobDescendants = nullptr;
};

}  // namespace crane2d

#endif
