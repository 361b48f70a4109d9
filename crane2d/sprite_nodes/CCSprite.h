#ifndef CRANE2D_SPRITE_NODES_CCSPRITE_H
#define CRANE2D_SPRITE_NODES_CCSPRITE_H

#include "crane2d/CCProtocols.h"
#include "crane2d/base_nodes/CCNode.h"

namespace crane2d {

class CCSpriteBatchNode;
class CCSpriteFrame;
class CCSpriteRun;
class CCTexture2D;
class CCTextureAtlas;

// Which parts of its parent's transform a sprite nested in another sprite
// under a batch node takes.
enum {
  CC_HONOR_PARENT_TRANSFORM_TRANSLATE = 1 << 0,
  CC_HONOR_PARENT_TRANSFORM_ROTATE = 1 << 1,
  CC_HONOR_PARENT_TRANSFORM_SCALE = 1 << 2,
  CC_HONOR_PARENT_TRANSFORM_SKEW = 1 << 3,
  CC_HONOR_PARENT_TRANSFORM_ALL = 15,
};
typedef unsigned int ccHonorParentTransform;

// The atlas index of a sprite that is in no atlas.
constexpr unsigned int CCSpriteIndexNotInitialized = 0xffffffffu;

// A textured rectangle: a rect of a texture, possibly trimmed, rotated by 90
// degrees inside its texture, flipped, tinted and faded. Drawn on its own
// (self-rendered) or as one quad of a batch node's atlas, which it keeps up
// to date. The frame scale shows a picture at 1 / scale of its pixel size;
// the vertex colours carry the node's combined colour multiplier, and a
// self-rendered sprite takes its opacity from its combined alpha each frame.
class CCSprite : public CCNode, public CCTextureProtocol, public CCRGBAProtocol {
 public:
  CCSprite();
  ~CCSprite() override;

  static CCSprite* spriteWithTexture(CCTexture2D* texture);
  // Rect in points.
  static CCSprite* spriteWithTexture(CCTexture2D* texture, const CCRect& rect);
  // Not supported: returns null.
  static CCSprite* spriteWithTexture(CCTexture2D* texture, const CCRect& rect, const CCPoint& offset);
  static CCSprite* spriteWithSpriteFrame(CCSpriteFrame* frame);
  // The frame of that name in the sprite-frame cache; null without one.
  static CCSprite* spriteWithSpriteFrameName(const char* name);
  // Null when the image cannot be loaded.
  static CCSprite* spriteWithFile(const char* file);
  static CCSprite* spriteWithFile(const char* file, const CCRect& rect);
  static CCSprite* spriteWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect);

  virtual bool init();
  bool initWithTexture(CCTexture2D* texture);
  bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
  bool initWithSpriteFrame(CCSpriteFrame* frame);
  bool initWithFile(const char* file);
  bool initWithFile(const char* file, const CCRect& rect);
  bool initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect);
  bool initWithBatchNodeRectInPixels(CCSpriteBatchNode* batchNode, const CCRect& rect);

  // Node operations: moving a batch-rendered sprite marks it (and its
  // children) dirty.
  void setVertexZ(float vertexZ) override;
  void setRotation(float rotation) override;
  void setScale(float scale) override;
  void setScaleX(float scaleX) override;
  void setScaleY(float scaleY) override;
  void setPosition(const CCPoint& position) override;
  void setPositionInPixels(const CCPoint& position) override;
  void setPosition(float x, float y) override;
  void setPositionInPixels(float x, float y) override;
  void setSkewX(float skewX) override;
  void setSkewY(float skewY) override;
  void setIsVisible(bool visible) override;
  void setAnchorPoint(const CCPoint& point) override;
  void setIsRelativeAnchorPoint(bool relative) override;
  void addChild(CCNode* child) override;
  void addChild(CCNode* child, int zOrder) override;
  void addChild(CCNode* child, int zOrder, int tag) override;
  void removeChild(CCNode* child, bool cleanup) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void reorderChild(CCNode* child, int zOrder) override;
  void draw() override;
  void setColorMultiplier(const ccColor4F& multiplier) override;

  GLubyte getOpacity() override;
  void setOpacity(GLubyte opacity) override;
  // The colour as set while opacity modifies RGB, else the colour in use.
  const ccColor3B& getColor() override;
  void setColor(const ccColor3B& color) override;
  ccBlendFunc getBlendFunc() override;
  void setBlendFunc(ccBlendFunc blendFunc) override;
  virtual void setDirtyRecursively(bool value);
  // Stores the flag only; the colours follow at the next colour change.
  void setIsOpacityModifyRGB(bool value) override;
  bool getIsOpacityModifyRGB() override;
  // Retains the new texture, releases the old one, then picks the blend
  // function from its premultiplied flag.
  void setTexture(CCTexture2D* texture) override;
  CCTexture2D* getTexture() override;

  // Rendering mode.
  void useBatchNode(CCSpriteBatchNode* batchNode);
  void useSelfRender();
  // Rewrites the atlas quad of a dirty batch-rendered sprite.
  void updateTransform();
  // The visit of a self-rendered sprite without children, camera or grid,
  // with its quad put into the run in its parent's space instead of drawn;
  // false, with nothing done, for any other sprite.
  bool visitInto(CCSpriteRun& run);
  // Vertex colours from colour, opacity and the combined colour multiplier.
  void updateColor();

  // Texture rectangle and frames.
  void setTextureRect(const CCRect& rect, float frameScale = 1.0f);
  void setTextureRectInPixels(const CCRect& rect, bool rotated, const CCSize& untrimmedSize,
                              float frameScale = 1.0f);
  void setDisplayFrame(CCSpriteFrame* frame);
  bool isFrameDisplayed(CCSpriteFrame* frame);
  // A new autoreleased frame that shows what the sprite shows.
  CCSpriteFrame* displayedFrame();
  // Frame `frameIndex` of the cached animation; nothing when either is missing.
  void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);
  void setFlipX(bool flipX);
  void setFlipY(bool flipY);
  bool isFlipX() const { return m_bFlipX; }
  bool isFlipY() const { return m_bFlipY; }

  // State read and written directly.
  bool isDirty() const { return m_bDirty; }
  void setDirty(bool dirty) { m_bDirty = dirty; }
  const ccV3F_C4B_T2F_Quad& getQuad() const { return m_sQuad; }
  bool isTextureRectRotated() const { return m_bRectRotated; }
  unsigned int getAtlasIndex() const { return m_uAtlasIndex; }
  void setAtlasIndex(unsigned int index) { m_uAtlasIndex = index; }
  const CCRect& getTextureRect() const { return m_obRect; }
  const CCRect& getTextureRectInPixels() const { return m_obRectInPixels; }
  bool isUsesBatchNode() const { return m_bUsesBatchNode; }
  void setUsesSpriteBatchNode(bool uses) { m_bUsesBatchNode = uses; }
  CCTextureAtlas* getTextureAtlas() const { return m_pobTextureAtlas; }
  void setTextureAtlas(CCTextureAtlas* atlas) { m_pobTextureAtlas = atlas; }
  CCSpriteBatchNode* getSpriteBatchNode() const { return m_pobBatchNode; }
  void setSpriteBatchNode(CCSpriteBatchNode* batchNode) { m_pobBatchNode = batchNode; }
  ccHonorParentTransform getHonorParentTransform() const { return m_eHonorParentTransform; }
  void setHonorParentTransform(ccHonorParentTransform honor) { m_eHonorParentTransform = honor; }
  const CCPoint& getOffsetPositionInPixels() const { return m_obOffsetPositionInPixels; }
  float getFrameScale() const { return m_fFrameScale; }

 protected:
  void updateTextureCoords(const CCRect& rectInPixels);
  void updateBlendFunc();
  // Marks a batch-rendered sprite for its next quad rewrite after a move.
  void markTransformDirty();
  // Corners of the rect in the sprite's own pixels: offset, rect size, frame scale.
  void cornersInPixels(float* x1, float* y1, float* x2, float* y2) const;
  // Writes the quad into the batch node's atlas while it has that slot.
  void writeQuadToAtlas();

  GLubyte m_nOpacity = 255;
  ccColor3B m_sColor = {255, 255, 255};
  CCTextureAtlas* m_pobTextureAtlas = nullptr;
  unsigned int m_uAtlasIndex = CCSpriteIndexNotInitialized;
  CCSpriteBatchNode* m_pobBatchNode = nullptr;
  ccHonorParentTransform m_eHonorParentTransform = CC_HONOR_PARENT_TRANSFORM_ALL;
  // The flags a move reads and writes share one cache line.
  bool m_bDirty = false;
  bool m_bRecursiveDirty = false;
  bool m_bHasChildren = false;
  bool m_bUsesBatchNode = false;
  ccBlendFunc m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
  CCTexture2D* m_pobTexture = nullptr;
  CCRect m_obRect;
  CCRect m_obRectInPixels;
  bool m_bRectRotated = false;
  float m_fFrameScale = 1.0f;
  CCSize m_obUntrimmedSizeInPixels;
  CCPoint m_obOffsetPositionInPixels;
  CCPoint m_obUnflippedOffsetPositionFromCenter;
  ccV3F_C4B_T2F_Quad m_sQuad;
  ccColor3B m_sColorUnmodified = {255, 255, 255};
  bool m_bOpacityModifyRGB = true;
  bool m_bFlipX = false;
  bool m_bFlipY = false;
};

}  // namespace crane2d

#endif
