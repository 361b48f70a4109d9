#ifndef CRANE2D_MISC_NODES_CCRIBBON_H
#define CRANE2D_MISC_NODES_CCRIBBON_H

#include "crane2d/CCProtocols.h"
#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/cocoa/CCMutableArray.h"

namespace crane2d {

class CCTexture2D;

constexpr unsigned int CC_RIBBON_SEGMENT_PAIRS = 50;

// A block of up to 50 vertex pairs of a ribbon, recycled once faded.
class CCRibbonSegment : public CCObject {
 public:
  CCRibbonSegment() { reset(); }
  void reset();
  // Fades pairs by age (at once with no fade time); a clock that never ran
  // draws in the constant colour.
  void draw(float curTime, float fadeTime, const ccColor4B& color);

  GLfloat m_pVerts[CC_RIBBON_SEGMENT_PAIRS * 6];
  GLfloat m_pCoords[CC_RIBBON_SEGMENT_PAIRS * 4];
  GLubyte m_pColors[CC_RIBBON_SEGMENT_PAIRS * 8];
  float m_pCreationTime[CC_RIBBON_SEGMENT_PAIRS];
  bool m_bFinished;
  unsigned int m_uEnd;
  unsigned int m_uBegin;
};

// A textured band along a path; each point adds a pair of vertices at half
// the width on either side, and pairs fade out as the ribbon's clock runs.
// The width is in pixels (not scaled by the content scale).
class CCRibbon : public CCNode, public CCTextureProtocol {
 public:
  ~CCRibbon() override;

  static CCRibbon* ribbonWithWidth(float w, const char* path, float length, const ccColor4B& color, float fade);
  bool initWithWidth(float w, const char* path, float length, const ccColor4B& color, float fade);

  // Location in points.
  void addPointAt(CCPoint location, float width);
  // Its sign tells on which side of the line l1-l2 the point lies.
  float sideOfLine(const CCPoint& p, const CCPoint& l1, const CCPoint& l2);

  void update(double dt) override;
  void draw() override;

  CCTexture2D* getTexture() override { return m_pTexture; }
  void setTexture(CCTexture2D* texture) override;
  virtual float getTextureLength() { return m_fTextureLength; }
  virtual void setTextureLength(float length) { m_fTextureLength = length; }
  ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
  void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
  virtual const ccColor4B& getColor() { return m_tColor; }
  virtual void setColor(const ccColor4B& color) { m_tColor = color; }

  CCMutableArray<CCRibbonSegment*>* getSegments() { return m_pSegments; }
  CCMutableArray<CCRibbonSegment*>* getDeletedSegments() { return m_pDeletedSegments; }

 protected:
  // The last live segment, with a fresh one started when it is full.
  CCRibbonSegment* segmentToWrite();

  CCTexture2D* m_pTexture = nullptr;
  float m_fTextureLength = 0;
  ccBlendFunc m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  ccColor4B m_tColor = {0, 0, 0, 0};
  CCMutableArray<CCRibbonSegment*>* m_pSegments = nullptr;
  CCMutableArray<CCRibbonSegment*>* m_pDeletedSegments = nullptr;
  CCPoint m_tLastPoint1;
  CCPoint m_tLastPoint2;
  CCPoint m_tLastLocation;
  float m_fTexVPos = 0;
  float m_fCurTime = 0;
  float m_fFadeTime = 0;
  float m_fDelta = 0;
  float m_fLastWidth = 0;
  bool m_bPastFirstPoint = false;
};

// A node that leaves a fading ribbon behind as it moves: its world position
// is added each frame once it is farther than the threshold from the last.
class CCMotionStreak : public CCNode, public CCTextureProtocol {
 public:
  static CCMotionStreak* streakWithFade(float fade, float seg, const char* imagePath, float width, float length,
                                        const ccColor4B& color);
  bool initWithFade(float fade, float seg, const char* imagePath, float width, float length,
                    const ccColor4B& color);

  void update(double dt) override;
  virtual CCRibbon* getRibbon() { return m_pRibbon; }
  CCTexture2D* getTexture() override { return m_pRibbon->getTexture(); }
  void setTexture(CCTexture2D* texture) override { m_pRibbon->setTexture(texture); }
  ccBlendFunc getBlendFunc() override { return m_pRibbon->getBlendFunc(); }
  void setBlendFunc(ccBlendFunc blendFunc) override { m_pRibbon->setBlendFunc(blendFunc); }

 protected:
  CCRibbon* m_pRibbon = nullptr;
  float m_fSegThreshold = 0;
  float m_fWidth = 0;
  CCPoint m_tLastLocation;
};

}  // namespace crane2d

#endif
