/*
 * Draws part of a sprite's texture as a progress bar or a pie. A percentage change works out
 * points in texture space, turns them into vertices and then mirrors the texture coordinates for
 * flipped sprites. The vertex array is kept between changes, so often only the moving end is
 * written; a new type or sprite drops the array. draw() sends it as a triangle fan for pies or a
 * strip for bars, and skips this while there is no array.
 */
#include "crane2d/misc_nodes/CCProgressTimer.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "crane2d/ccMacros.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/support/CCPointExtension.h"
#include "crane2d/textures/CCTexture2D.h"
#include "crane2d/textures/CCTextureCache.h"

namespace crane2d {

namespace {

// The radial types visit the unit square's corners from this bit pattern:
// bit 2i+1 gives x and bit 2i gives y of corner i (clockwise order).
constexpr unsigned int kBoundaryBits = 0x1E;

bool isRadial(CCProgressTimerType type) {
  return type == kCCProgressTimerTypeRadialCCW || type == kCCProgressTimerTypeRadialCW;
}

CCPoint toPoint(const ccTex2F& t) { return CCPoint(t.u, t.v); }
ccTex2F toTex(const CCPoint& p) { return tex2(p.x, p.y); }

}  // namespace

CCProgressTimer::~CCProgressTimer() {
  freeVertexData();
  CC_SAFE_RELEASE(m_pSprite);
}

CCProgressTimer* CCProgressTimer::progressWithFile(const char* file) {
  return progressWithTexture(CCTextureCache::sharedTextureCache()->addImage(file));
}

CCProgressTimer* CCProgressTimer::progressWithTexture(CCTexture2D* texture) {
  CCProgressTimer* timer = new CCProgressTimer();
  if (!timer->initWithTexture(texture)) {
    timer->release();
    return nullptr;
  }
  timer->autorelease();
  return timer;
}

bool CCProgressTimer::initWithTexture(CCTexture2D* texture) {
  CCSprite* sprite = texture ? CCSprite::spriteWithTexture(texture) : nullptr;
  if (!sprite) return false;
  CC_SAFE_RETAIN(sprite);
  m_pSprite = sprite;
  m_fPercentage = 0;
  freeVertexData();
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  setContentSize(sprite->getContentSize());
  m_eType = kCCProgressTimerTypeRadialCCW;
  return true;
}

void CCProgressTimer::setPercentage(float percentage) {
  if (m_fPercentage == percentage) return;
  m_fPercentage = percentage < 0 ? 0 : (percentage > 100 ? 100 : percentage);
  updateProgress();
}

void CCProgressTimer::setType(CCProgressTimerType type) {
  if (type == m_eType) return;
  // Must go with the type: updateBar() takes an existing array as its own layout and would not
  // write the fixed edge again.
  freeVertexData();
  m_eType = type;
}

void CCProgressTimer::setSprite(CCSprite* sprite) {
  if (!sprite || sprite == m_pSprite) return;
  sprite->retain();
  CC_SAFE_RELEASE(m_pSprite);
  m_pSprite = sprite;
  setContentSize(sprite->getContentSize());
  freeVertexData();
}

void CCProgressTimer::freeVertexData() {
  free(m_pVertexData);
  m_pVertexData = nullptr;
  m_nVertexDataCount = 0;
}

// Returns true only when a new array was made, which tells the caller to fill each record. The
// count is set before updateColor(), which loops over it.
bool CCProgressTimer::ensureVertexData(int count) {
  if (m_pVertexData && m_nVertexDataCount != count) freeVertexData();
  if (m_pVertexData) return false;
  m_pVertexData = static_cast<ccProgressVertex*>(calloc(count, sizeof(ccProgressVertex)));
  m_nVertexDataCount = count;
  updateColor();
  return true;
}

// A flipped sprite has the texture coordinates of its quad swapped, so they are sorted to keep min
// below max.
void CCProgressTimer::textureBounds(ccTex2F* tMin, ccTex2F* tMax) const {
  const ccV3F_C4B_T2F_Quad& quad = m_pSprite->getQuad();
  const float u1 = quad.bl.texCoords.u, u2 = quad.br.texCoords.u;
  const float v1 = quad.tl.texCoords.v, v2 = quad.bl.texCoords.v;
  *tMin = tex2(fminf(u1, u2), fminf(v1, v2));
  *tMax = tex2(fmaxf(u1, u2), fmaxf(v1, v2));
}

// Maps a texture point to the sprite's rectangle. V grows downwards and y upwards, hence the 1 -
// term. With u from 0.2 to 0.6 and a width of 100, u = 0.3 gives x = 100 * 0.1 / 0.4 = 25.
ccVertex2F CCProgressTimer::vertexFromTexCoord(const ccTex2F& t) const {
  if (!m_pSprite || !m_pSprite->getTexture()) return vertex2(0, 0);
  ccTex2F tMin, tMax;
  textureBounds(&tMin, &tMax);
  const ccV3F_C4B_T2F_Quad& quad = m_pSprite->getQuad();
  const float w = quad.br.vertices.x - quad.bl.vertices.x;
  const float h = quad.tl.vertices.y - quad.bl.vertices.y;
  // A zero-width texture rect would divide by zero: such a sprite has no area.
  const float du = tMax.u - tMin.u, dv = tMax.v - tMin.v;
  const float x = du != 0 ? w * (t.u - tMin.u) / du : 0;
  const float y = dv != 0 ? h * (1 - (t.v - tMin.v) / dv) : 0;
  return vertex2(x, y);
}

// Gives the corners in the order the sweep meets them from the top middle. Clockwise, index 0
// reads (1, 0), the top right; counter-clockwise it becomes corner 3 and reads (0, 0), the top
// left.
CCPoint CCProgressTimer::boundaryTexCoord(int index) const {
  if (index < 0 || index > 3) return CCPointZero;
  const bool clockwise = m_eType == kCCProgressTimerTypeRadialCW;
  if (!clockwise && m_eType != kCCProgressTimerTypeRadialCCW) return CCPointZero;
  const int bit = clockwise ? index : 3 - index;
  return CCPoint(static_cast<float>((kBoundaryBits >> (bit * 2 + 1)) & 1),
                 static_cast<float>((kBoundaryBits >> (bit * 2)) & 1));
}

void CCProgressTimer::updateColor() {
  if (!m_pVertexData || !m_pSprite) return;
  const GLubyte opacity = m_pSprite->getOpacity();
  ccColor3B c = m_pSprite->getColor();
  CCTexture2D* texture = m_pSprite->getTexture();
  // Premultiplied textures need the colour scaled by opacity too: 200 at opacity 128 becomes 200 *
  // 128 / 255 = 100.
  if (texture && texture->getHasPremultipliedAlpha()) {
    c.r = static_cast<GLubyte>(c.r * opacity / 255);
    c.g = static_cast<GLubyte>(c.g * opacity / 255);
    c.b = static_cast<GLubyte>(c.b * opacity / 255);
  }
  const ccColor4B color = {c.r, c.g, c.b, opacity};
  for (int i = 0; i < m_nVertexDataCount; ++i) m_pVertexData[i].colors = color;
}

// The range test needs the bar types to stay next to each other in the enum.
void CCProgressTimer::updateProgress() {
  if (!m_pSprite) return;
  if (isRadial(m_eType)) {
    updateRadial();
  } else if (m_eType >= kCCProgressTimerTypeHorizontalBarLR && m_eType <= kCCProgressTimerTypeVerticalBarTB) {
    updateBar();
  }
}

void CCProgressTimer::setRecord(int index, const ccTex2F& texCoord) {
  m_pVertexData[index].texCoords = texCoord;
  m_pVertexData[index].vertices = vertexFromTexCoord(texCoord);
}

// Call once after each setRecord(): the vertex comes from the unflipped coordinate, and a second
// flip would undo the first. Within 0.2 to 0.6, u = 0.3 becomes 0.2 + 0.6 - 0.3 = 0.5.
void CCProgressTimer::flipRecord(int index) {
  ccTex2F tMin, tMax;
  textureBounds(&tMin, &tMax);
  ccTex2F& t = m_pVertexData[index].texCoords;
  if (m_pSprite->isFlipX()) t.u = tMin.u + tMax.u - t.u;
  if (m_pSprite->isFlipY()) t.v = tMin.v + tMax.v - t.v;
}

// Builds a fan from the midpoint, the top middle, the corners already passed and the point where
// the sweep's ray meets the edge. At 25 percent clockwise with a centred anchor the ray points
// right, one corner is passed and the fan has four records.
void CCProgressTimer::updateRadial() {
  ccTex2F tMinT, tMaxT;
  textureBounds(&tMinT, &tMaxT);
  const CCPoint tMin = toPoint(tMinT), tMax = toPoint(tMaxT);
  const CCPoint span = ccpSub(tMax, tMin);
  const CCPoint midpoint = ccpAdd(tMin, ccpCompMult(getAnchorPoint(), span));
  const float alpha = m_fPercentage / 100.0f;
  const float angle = 2.0f * static_cast<float>(M_PI) *
                      (m_eType == kCCProgressTimerTypeRadialCW ? alpha : 1.0f - alpha);
  const CCPoint topMid(midpoint.x, tMin.y);
  const CCPoint percentagePt = ccpRotateByAngle(topMid, midpoint, angle);

  int index = 0;
  CCPoint hit = topMid;
  // Full and empty both have the ray straight up, so they are told apart here: full takes all four
  // corners and empty none, each ending at the top middle.
  if (alpha == 1.0f) {
    index = 4;
  } else if (alpha != 0.0f) {
    float minT = FLT_MAX;
    for (int i = 0; i <= 4; ++i) {
      CCPoint a = ccpAdd(tMin, ccpCompMult(boundaryTexCoord(i % 4), span));
      CCPoint b = ccpAdd(tMin, ccpCompMult(boundaryTexCoord((i + 3) % 4), span));
      // The sweep starts in the middle of the top edge, so that edge is tested as two halves: step
      // 0 before the first corner and step 4 after the last.
      if (i == 0) b = ccpLerp(a, b, 0.5f);
      if (i == 4) a = ccpLerp(a, b, 0.5f);
      float s = 0, t = 0;
      if (!ccpLineIntersect(a, b, midpoint, percentagePt, &s, &t)) continue;
      // Both halves lie on one line and give the same t, so only s can tell which half was hit.
      if ((i == 0 || i == 4) && (s < 0 || s > 1)) continue;
      if (t >= 0 && t < minT) {
        minT = t;
        index = i;
      }
    }
    // A ray that met no edge (a degenerate rect) ends at the midpoint rather
    // than at the largest float.
    if (minT == FLT_MAX) minT = 0;
    hit = ccpAdd(midpoint, ccpMult(ccpSub(percentagePt, midpoint), minT));
  }

  const int count = index + 3;
  // While the number of passed corners stays the same, only the last record moves.
  if (ensureVertexData(count)) {
    setRecord(0, toTex(midpoint));
    setRecord(1, toTex(topMid));
    for (int i = 0; i < index; ++i) {
      setRecord(i + 2, toTex(ccpAdd(tMin, ccpCompMult(boundaryTexCoord(i), span))));
    }
    for (int i = 0; i < count - 1; ++i) flipRecord(i);
  }
  setRecord(count - 1, toTex(hit));
  flipRecord(count - 1);
}

void CCProgressTimer::updateBar() {
  ccTex2F tMin, tMax;
  textureBounds(&tMin, &tMax);
  const float a = m_fPercentage / 100.0f;
  struct Pair {
    int first, second;
    ccTex2F a, b;
  };
  // The edge where the bar starts is written once, with the array; later calls move only the other
  // edge.
  const bool made = !m_pVertexData;
  if (made) {
    ensureVertexData(4);
    Pair fixed{};
    switch (m_eType) {
      case kCCProgressTimerTypeHorizontalBarLR:
        fixed = {0, 1, tex2(tMin.u, tMin.v), tex2(tMin.u, tMax.v)};
        break;
      case kCCProgressTimerTypeHorizontalBarRL:
        fixed = {2, 3, tex2(tMax.u, tMax.v), tex2(tMax.u, tMin.v)};
        break;
      case kCCProgressTimerTypeVerticalBarBT:
        fixed = {1, 3, tex2(tMin.u, tMax.v), tex2(tMax.u, tMax.v)};
        break;
      default:
        fixed = {0, 2, tex2(tMin.u, tMin.v), tex2(tMax.u, tMin.v)};
        break;
    }
    setRecord(fixed.first, fixed.a);
    setRecord(fixed.second, fixed.b);
    flipRecord(fixed.first);
    flipRecord(fixed.second);
  }
  // RL and BT fill from the far end, so they use 1 - a. RL at 25 percent within 0.2 to 0.6 puts
  // the edge at u = 0.2 + 0.75 * 0.4 = 0.5.
  Pair moving{};
  switch (m_eType) {
    case kCCProgressTimerTypeHorizontalBarLR: {
      const float u = tMin.u + a * (tMax.u - tMin.u);
      moving = {3, 2, tex2(u, tMax.v), tex2(u, tMin.v)};
      break;
    }
    case kCCProgressTimerTypeHorizontalBarRL: {
      const float u = tMin.u + (1 - a) * (tMax.u - tMin.u);
      moving = {1, 0, tex2(u, tMin.v), tex2(u, tMax.v)};
      break;
    }
    case kCCProgressTimerTypeVerticalBarBT: {
      const float v = tMin.v + (1 - a) * (tMax.v - tMin.v);
      moving = {0, 2, tex2(tMin.u, v), tex2(tMax.u, v)};
      break;
    }
    default: {
      const float v = tMin.v + a * (tMax.v - tMin.v);
      moving = {1, 3, tex2(tMin.u, v), tex2(tMax.u, v)};
      break;
    }
  }
  setRecord(moving.first, moving.a);
  setRecord(moving.second, moving.b);
  flipRecord(moving.first);
  flipRecord(moving.second);
}

void CCProgressTimer::draw() {
  CCNode::draw();
  if (!m_pVertexData || !m_pSprite || !m_pSprite->getTexture()) return;
  const ccBlendFunc blend = m_pSprite->getBlendFunc();
  const bool newBlend = blend.src != CC_BLEND_SRC || blend.dst != CC_BLEND_DST;
  if (newBlend) glBlendFunc(blend.src, blend.dst);
  glBindTexture(GL_TEXTURE_2D, m_pSprite->getTexture()->getName());
  // The offsets below fix the record layout: two position floats at 0, four colour bytes at 8 and
  // two texture floats at 12.
  const char* base = reinterpret_cast<const char*>(m_pVertexData);
  glVertexPointer(2, GL_FLOAT, sizeof(ccProgressVertex), base);
  glTexCoordPointer(2, GL_FLOAT, sizeof(ccProgressVertex), base + 12);
  glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(ccProgressVertex), base + 8);
  glDrawArrays(isRadial(m_eType) ? GL_TRIANGLE_FAN : GL_TRIANGLE_STRIP, 0, m_nVertexDataCount);
  if (newBlend) glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);
}

}  // namespace crane2d
