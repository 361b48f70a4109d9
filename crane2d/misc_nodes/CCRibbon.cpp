/*
 * Builds a textured strip along a moving point and fades it from its oldest end. The streak
 * samples its world position each frame, passes on moves that are long enough, then advances the
 * ribbon's clock. The ribbon stamps each vertex pair with that clock and stores it in fixed-size
 * segments. Drawing turns a pair's age into alpha and marks spent segments finished; the next
 * added point moves those to a spare list for reuse.
 */
#include "crane2d/misc_nodes/CCRibbon.h"

#include <cmath>
#include <cstring>

#include "crane2d/CCDirector.h"
#include "crane2d/CCScheduler.h"
#include "crane2d/ccMacros.h"
#include "crane2d/support/CCPointExtension.h"
#include "crane2d/textures/CCTexture2D.h"
#include "crane2d/textures/CCTextureCache.h"
#include "hostkit/foundation/IntegerRange.h"

namespace crane2d {

// Segment

void CCRibbonSegment::reset() {
  m_bFinished = false;
  m_uEnd = 0;
  m_uBegin = 0;
}

void CCRibbonSegment::draw(float curTime, float fadeTime, const ccColor4B& color) {
  // Only a full segment whose 50 pairs have all faded gets here. The flag is set on the draw after
  // the last pair fades, and segmentToWrite can then recycle the segment.
  if (m_uBegin >= CC_RIBBON_SEGMENT_PAIRS) {
    m_bFinished = true;
    return;
  }
  if (curTime == 0) {
    glColor4f(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
  } else {
    glEnableClientState(GL_COLOR_ARRAY);
    // m_uBegin moves while the loop runs. That works because pairs are stored oldest first, so the
    // faded ones are at the front. With a fade time of 2, a pair 1 second old has age 0.5 and
    // alpha near 127; past 2 seconds it drops out of the strip.
    for (unsigned int i = m_uBegin; i < m_uEnd; ++i) {
      GLubyte* pair = m_pColors + i * 8;
      pair[0] = pair[4] = color.r;
      pair[1] = pair[5] = color.g;
      pair[2] = pair[6] = color.b;
      // With no fade time a pair has faded as soon as the clock moves on.
      const float age = fadeTime > 0 ? (curTime - m_pCreationTime[i]) / fadeTime : 2.0f;
      GLubyte alpha = 0;
      if (age > 1) {
        ++m_uBegin;
      } else {
        alpha = hostkit::clampedFromDouble<GLubyte>(255 - age * 255);
      }
      pair[3] = pair[7] = alpha;
    }
    if (m_uBegin >= m_uEnd) return;
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_pColors + m_uBegin * 8);
  }
  if (m_uEnd <= m_uBegin) return;
  glVertexPointer(3, GL_FLOAT, 0, m_pVerts + m_uBegin * 6);
  glTexCoordPointer(2, GL_FLOAT, 0, m_pCoords + m_uBegin * 4);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>((m_uEnd - m_uBegin) * 2));
}

// Ribbon

CCRibbon::~CCRibbon() {
  CC_SAFE_RELEASE(m_pSegments);
  CC_SAFE_RELEASE(m_pDeletedSegments);
  CC_SAFE_RELEASE(m_pTexture);
}

CCRibbon* CCRibbon::ribbonWithWidth(float w, const char* path, float length, const ccColor4B& color, float fade) {
  CCRibbon* ribbon = new CCRibbon();
  ribbon->initWithWidth(w, path, length, color, fade);
  ribbon->autorelease();
  return ribbon;
}

bool CCRibbon::initWithWidth(float w, const char* path, float length, const ccColor4B& color, float fade) {
  CC_SAFE_RELEASE(m_pSegments);
  CC_SAFE_RELEASE(m_pDeletedSegments);
  m_pSegments = new CCMutableArray<CCRibbonSegment*>();
  m_pDeletedSegments = new CCMutableArray<CCRibbonSegment*>();
  CCRibbonSegment* first = new CCRibbonSegment();
  m_pSegments->addObject(first);
  first->release();
  m_fTextureLength = length;
  m_tColor = color;
  m_fFadeTime = fade;
  m_tLastLocation = CCPointZero;
  m_fTexVPos = 0;
  m_fCurTime = 0;
  m_bPastFirstPoint = false;
  m_fLastWidth = w / 2;
  m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  CCTexture2D* texture = path ? CCTextureCache::sharedTextureCache()->addImage(path) : nullptr;
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE(m_pTexture);
  m_pTexture = texture;
  if (m_pTexture) {
    // Repeat wrapping is needed because the v coordinate keeps growing along the path and passes
    // 1.
    ccTexParams params = {GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT};
    m_pTexture->setTexParameters(&params);
  }
  return true;
}

void CCRibbon::setTexture(CCTexture2D* texture) {
  // Retaining first keeps the texture alive when the new and the old one are the same object.
  CC_SAFE_RETAIN(texture);
  CC_SAFE_RELEASE(m_pTexture);
  m_pTexture = texture;
  if (texture) setContentSize(texture->getContentSizeInPixels());
}

// Dots the offset from l1 with a normal of the line, so a point on the line gives 0. For l1 (0, 0)
// and l2 (1, 0) the normal is (0, -1): the point (0, 1) gives -1.
float CCRibbon::sideOfLine(const CCPoint& p, const CCPoint& l1, const CCPoint& l2) {
  const CCPoint v = ccpSub(l1, l2);
  const CCPoint n(-v.y, v.x);
  return ccpDot(n, ccpSub(p, l1));
}

void CCRibbon::update(double dt) {
  m_fCurTime += static_cast<float>(dt);
  m_fDelta = static_cast<float>(dt);
}

CCRibbonSegment* CCRibbon::segmentToWrite() {
  CCRibbonSegment* last = m_pSegments->getLastObject();
  // The last segment stays even when finished, so there is always one to write to or copy from.
  // Removal waits for a second loop because taking items out here would shift the indexes.
  for (unsigned int i = 0; i < m_pSegments->count(); ++i) {
    CCRibbonSegment* seg = m_pSegments->getObjectAtIndex(i);
    if (seg != last && seg->m_bFinished) m_pDeletedSegments->addObject(seg);
  }
  for (unsigned int i = 0; i < m_pDeletedSegments->count(); ++i) {
    m_pSegments->removeObject(m_pDeletedSegments->getObjectAtIndex(i));
  }
  if (last->m_uEnd < CC_RIBBON_SEGMENT_PAIRS) return last;

  CCRibbonSegment* fresh = nullptr;
  if (m_pDeletedSegments->count() > 0) {
    fresh = m_pDeletedSegments->getObjectAtIndex(0);
    // The spare list may hold the only reference, so one is taken before the segment leaves it.
    fresh->retain();
    m_pDeletedSegments->removeObject(fresh);
    fresh->reset();
  } else {
    fresh = new CCRibbonSegment();
  }
  // The last pair, index 49, is copied to the front of the new segment. Each segment is drawn as a
  // separate strip, so without the shared pair the band would show a gap.
  const unsigned int from = CC_RIBBON_SEGMENT_PAIRS - 1;
  fresh->m_pCreationTime[0] = last->m_pCreationTime[from];
  std::memcpy(fresh->m_pVerts, last->m_pVerts + from * 6, 6 * sizeof(GLfloat));
  std::memcpy(fresh->m_pCoords, last->m_pCoords + from * 4, 4 * sizeof(GLfloat));
  fresh->m_uEnd = 1;
  m_pSegments->addObject(fresh);
  fresh->release();
  return fresh;
}

void CCRibbon::addPointAt(CCPoint location, float width) {
  location = ccpMult(location, CCDirector::sharedDirector()->getContentScaleFactor());
  const float w = width / 2;
  // A single point gives no direction, so the first call only stores it.
  if (!m_bPastFirstPoint) {
    m_fLastWidth = w;
    m_tLastLocation = location;
    m_bPastFirstPoint = true;
    return;
  }
  // The angle of the path plus a quarter turn points across the band. Moving from (0, 0) to (10,
  // 0) with w 4 gives pi + pi/2, so c is 0 and s is -1, and the pair lands at (10, 4) and (10,
  // -4).
  const float r = ccpToAngle(ccpSub(m_tLastLocation, location)) + static_cast<float>(M_PI_2);
  const float c = cosf(r), s = sinf(r);
  auto rot = [&](float x, const CCPoint& at) { return CCPoint(x * c + at.x, x * s + at.y); };
  const CCPoint p1 = rot(-w, location), p2 = rot(w, location);

  CCRibbonSegment* seg = segmentToWrite();
  auto writePair = [&](const CCPoint& a, const CCPoint& b, float v, float time) {
    GLfloat* vert = seg->m_pVerts + seg->m_uEnd * 6;
    vert[0] = a.x, vert[1] = a.y, vert[2] = 0, vert[3] = b.x, vert[4] = b.y, vert[5] = 0;
    GLfloat* coord = seg->m_pCoords + seg->m_uEnd * 4;
    coord[0] = 0, coord[1] = v, coord[2] = 1, coord[3] = v;
    seg->m_pCreationTime[seg->m_uEnd] = time;
    ++seg->m_uEnd;
  };
  // Later segments start with a copied pair, so only the ribbon's first one can be empty here. It
  // also needs the stored starting point, stamped one clock step earlier.
  if (seg->m_uEnd == 0) {
    writePair(rot(-m_fLastWidth, m_tLastLocation), rot(m_fLastWidth, m_tLastLocation), m_fTexVPos,
              m_fCurTime - m_fDelta);
  }
  // A zero texture length would divide by zero: v then stays where it is.
  const float step = m_fTextureLength != 0 ? ccpDistance(m_tLastLocation, location) / m_fTextureLength : 0;
  // With a texture length of 32, a move of 16 pixels adds 0.5 to v.
  const float tend = m_fTexVPos + step;
  writePair(p1, p2, tend, m_fCurTime);
  m_fTexVPos = tend;
  m_tLastLocation = location;
  m_tLastPoint1 = p1;
  m_tLastPoint2 = p2;
  m_fLastWidth = w;
}

void CCRibbon::draw() {
  CCNode::draw();
  // Without a texture there is nothing to draw the band with.
  if (!m_pTexture || m_pSegments->count() == 0) return;
  glDisableClientState(GL_COLOR_ARRAY);
  glBindTexture(GL_TEXTURE_2D, m_pTexture->getName());
  const bool newBlend = m_tBlendFunc.src != CC_BLEND_SRC || m_tBlendFunc.dst != CC_BLEND_DST;
  if (newBlend) glBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
  for (unsigned int i = 0; i < m_pSegments->count(); ++i) {
    m_pSegments->getObjectAtIndex(i)->draw(m_fCurTime, m_fFadeTime, m_tColor);
  }
  if (newBlend) glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);
  // The colour array is switched on again whichever way the segments drew, and white replaces the
  // constant colour.
  glEnableClientState(GL_COLOR_ARRAY);
  glColor4f(1, 1, 1, 1);
}

// Motion streak

CCMotionStreak* CCMotionStreak::streakWithFade(float fade, float seg, const char* imagePath, float width,
                                               float length, const ccColor4B& color) {
  CCMotionStreak* streak = new CCMotionStreak();
  streak->initWithFade(fade, seg, imagePath, width, length, color);
  streak->autorelease();
  return streak;
}

bool CCMotionStreak::initWithFade(float fade, float seg, const char* imagePath, float width, float length,
                                  const ccColor4B& color) {
  m_fSegThreshold = seg;
  m_fWidth = width;
  m_tLastLocation = CCPointZero;
  m_pRibbon = CCRibbon::ribbonWithWidth(width, imagePath, length, color, fade);
  addChild(m_pRibbon);
  schedule(schedule_selector(CCMotionStreak::update), 0);
  return true;
}

void CCMotionStreak::update(double dt) {
  const CCPoint location = convertToWorldSpace(CCPointZero);
  // The points are in world space but the ribbon is a child, so it is shifted back by the streak's
  // position: for a streak at (100, 50) it sits at (-100, -50), and points already laid stay in
  // place.
  m_pRibbon->setPosition(CCPoint(-location.x, -location.y));
  if (ccpDistance(m_tLastLocation, location) > m_fSegThreshold) {
    m_pRibbon->addPointAt(location, m_fWidth);
    m_tLastLocation = location;
  }
  m_pRibbon->update(dt);
}

}  // namespace crane2d
