#ifndef CRANE2D_MISC_NODES_CCPROGRESSTIMER_H
#define CRANE2D_MISC_NODES_CCPROGRESSTIMER_H

#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/ccTypes.h"

namespace crane2d {

class CCSprite;
class CCTexture2D;

typedef enum {
  kCCProgressTimerTypeRadialCCW = 0,
  kCCProgressTimerTypeRadialCW = 1,
  kCCProgressTimerTypeHorizontalBarLR = 2,
  kCCProgressTimerTypeHorizontalBarRL = 3,
  kCCProgressTimerTypeVerticalBarBT = 4,
  kCCProgressTimerTypeVerticalBarTB = 5,
} CCProgressTimerType;

// One record of the timer's vertex array, read by GL as client arrays.
struct ccProgressVertex {
  ccVertex2F vertices;
  ccColor4B colors;
  ccTex2F texCoords;
};
static_assert(sizeof(ccProgressVertex) == 20, "GL reads 20-byte records");

// Shows part of a sprite by a percentage: a pie sweeping around the anchor
// point or a bar growing from one edge. The sprite itself is never drawn;
// its texture, rect, colour, flips and blend function are used.
class CCProgressTimer : public CCNode {
 public:
  ~CCProgressTimer() override;

  // Null when the image cannot be loaded.
  static CCProgressTimer* progressWithFile(const char* file);
  // Null without a texture.
  static CCProgressTimer* progressWithTexture(CCTexture2D* texture);
  bool initWithTexture(CCTexture2D* texture);

  // Clamped to 0..100; rebuilds the vertices when it changes.
  void setPercentage(float percentage);
  float getPercentage() const { return m_fPercentage; }
  CCProgressTimerType getType() const { return m_eType; }
  void setType(CCProgressTimerType type);
  CCSprite* getSprite() const { return m_pSprite; }
  // Null is refused: the current sprite stays.
  void setSprite(CCSprite* sprite);

  int getVertexCount() const { return m_nVertexDataCount; }
  const ccProgressVertex* getVertexData() const { return m_pVertexData; }

  void draw() override;

 protected:
  void updateProgress();
  void updateRadial();
  void updateBar();
  void updateColor();
  void freeVertexData();
  // Makes `count` records when none exist; true when it made them.
  bool ensureVertexData(int count);
  void setRecord(int index, const ccTex2F& texCoord);
  void flipRecord(int index);
  ccVertex2F vertexFromTexCoord(const ccTex2F& texCoord) const;
  CCPoint boundaryTexCoord(int index) const;
  void textureBounds(ccTex2F* tMin, ccTex2F* tMax) const;

  CCProgressTimerType m_eType = kCCProgressTimerTypeRadialCCW;
  float m_fPercentage = 0;
  CCSprite* m_pSprite = nullptr;
  int m_nVertexDataCount = 0;
  ccProgressVertex* m_pVertexData = nullptr;
};

}  // namespace crane2d

#endif
