// CCSprite's quad: texture rectangle, texture coordinates, the batch quad and
// the self-rendered draw.
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "crane2d/ccMacros.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/sprite_nodes/CCSpriteBatchNode.h"
#include "crane2d/sprite_nodes/CCSpriteRun.h"
#include "crane2d/textures/CCTextureAtlas.h"
#include "hostkit/foundation/IntegerRange.h"

namespace crane2d {
namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

// Treating 0 as no scaling also keeps the divisions by the frame scale away from zero.
bool scalesFrame(float frameScale) { return frameScale != 0.0f && frameScale != 1.0f; }

// Gives x' = x + y * tan(skewX) and y' = y + x * tan(skewY), with angles in degrees. A skewX of 45
// takes (0, 10) to (10, 10).
CCAffineTransform skewOf(float skewX, float skewY) {
  return CCAffineTransformMake(1.0f, std::tan(skewY * kRadiansPerDegree), std::tan(skewX * kRadiansPerDegree), 1.0f,
                               0.0f, 0.0f);
}

CCAffineTransform skewOf(CCNode* node) { return skewOf(node->getSkewX(), node->getSkewY()); }

// The transform of a sprite directly under the batch node, from the sprite's
// own fields (read directly: this runs for every moved sprite every frame).
CCAffineTransform ownTransform(float rotation, float scaleX, float scaleY, float skewX, float skewY,
                               const CCPoint& position, const CCPoint& anchor) {
  // Node rotation is clockwise in degrees while the matrix turns counter-clockwise, hence the
  // minus. A rotation of 90 takes (10, 0) to (0, -10) relative to the position.
  const float radians = -rotation * kRadiansPerDegree;
  // Most sprites are not turned: no trigonometry for them.
  const float c = radians == 0.0f ? 1.0f : std::cos(radians);
  const float s = radians == 0.0f ? 0.0f : std::sin(radians);
  CCAffineTransform m = CCAffineTransformMake(c * scaleX, s * scaleX, -s * scaleY, c * scaleY, position.x, position.y);
  if (skewX != 0.0f || skewY != 0.0f) m = CCAffineTransformConcat(skewOf(skewX, skewY), m);
  // This shift acts on a point before the rest of the matrix, so the anchor point lands exactly on
  // the position.
  return CCAffineTransformTranslate(m, -anchor.x, -anchor.y);
}

// One step of the walk up a nested sprite's ancestors: the parts of N's
// transform that `honor` lets through.
CCAffineTransform honoredTransform(CCNode* node, unsigned int honor) {
  // Each call below puts its step in front of those already in t, so the code reads backwards: a
  // point is moved by minus the anchor, scaled, skewed, rotated and last translated.
  CCAffineTransform t = CCAffineTransformMakeIdentity();
  if (honor & CC_HONOR_PARENT_TRANSFORM_TRANSLATE) {
    const CCPoint& position = node->getPositionInPixels();
    t = CCAffineTransformTranslate(t, position.x, position.y);
  }
  if (honor & CC_HONOR_PARENT_TRANSFORM_ROTATE)
    t = CCAffineTransformRotate(t, -node->getRotation() * kRadiansPerDegree);
  if (honor & CC_HONOR_PARENT_TRANSFORM_SKEW) t = CCAffineTransformConcat(skewOf(node), t);
  if (honor & CC_HONOR_PARENT_TRANSFORM_SCALE) t = CCAffineTransformScale(t, node->getScaleX(), node->getScaleY());
  // The anchor shift applies whatever honor holds.
  const CCPoint& anchor = node->getAnchorPointInPixels();
  return CCAffineTransformTranslate(t, -anchor.x, -anchor.y);
}

}  // namespace

// ---- texture rectangle ----

void CCSprite::setTextureRect(const CCRect& rect, float frameScale) {
  const float factor = CC_CONTENT_SCALE_FACTOR();
  const CCRect inPixels(rect.origin.x * factor, rect.origin.y * factor, rect.size.width * factor,
                        rect.size.height * factor);
  setTextureRectInPixels(inPixels, false, inPixels.size, frameScale);
}

// Stores the rectangle and flags, then derives content size, texture coordinates, offset and
// corners from them. The rectangle's size is that of the upright picture even when it is stored
// turned.
void CCSprite::setTextureRectInPixels(const CCRect& rect, bool rotated, const CCSize& untrimmedSize,
                                      float frameScale) {
  const float factor = CC_CONTENT_SCALE_FACTOR();
  m_obRectInPixels = rect;
  m_obRect = CCRect(rect.origin.x / factor, rect.origin.y / factor, rect.size.width / factor,
                    rect.size.height / factor);
  m_bRectRotated = rotated;
  m_fFrameScale = frameScale;
  m_obUntrimmedSizeInPixels = untrimmedSize;

  if (scalesFrame(frameScale)) {
    // A 200 x 100 frame at scale 2 gets a content size of 100 x 50.
    setContentSizeInPixels(CCSize(untrimmedSize.width / frameScale, untrimmedSize.height / frameScale));
  } else {
    setContentSizeInPixels(untrimmedSize);
  }
  // Reads m_bRectRotated, so the flag has to be set before this call.
  updateTextureCoords(rect);

  // Turns the centre-to-centre offset into the picture's lower left corner within the untrimmed
  // frame. For a 60 x 40 picture in a 100 x 80 frame with offset (5, -10) that is (25, 10);
  // flipped in x it is (15, 10), the mirrored margin.
  CCPoint relativeOffset = m_obUnflippedOffsetPositionFromCenter;
  if (m_bFlipX) relativeOffset.x = -relativeOffset.x;
  if (m_bFlipY) relativeOffset.y = -relativeOffset.y;
  m_obOffsetPositionInPixels.x = relativeOffset.x + (untrimmedSize.width - rect.size.width) / 2;
  m_obOffsetPositionInPixels.y = relativeOffset.y + (untrimmedSize.height - rect.size.height) / 2;

  // A batched sprite's corners depend on its place under the batch node, so they are left to
  // updateTransform. A self-rendered sprite stores local corners, which the node's transform
  // places when it is drawn.
  if (m_bUsesBatchNode) {
    m_bDirty = true;
    return;
  }
  float x1, y1, x2, y2;
  cornersInPixels(&x1, &y1, &x2, &y2);
  m_sQuad.bl.vertices = vertex3(x1, y1, 0);
  m_sQuad.br.vertices = vertex3(x2, y1, 0);
  m_sQuad.tl.vertices = vertex3(x1, y2, 0);
  m_sQuad.tr.vertices = vertex3(x2, y2, 0);
}

void CCSprite::cornersInPixels(float* x1, float* y1, float* x2, float* y2) const {
  *x1 = m_obOffsetPositionInPixels.x;
  *y1 = m_obOffsetPositionInPixels.y;
  *x2 = *x1 + m_obRectInPixels.size.width;
  *y2 = *y1 + m_obRectInPixels.size.height;
  if (scalesFrame(m_fFrameScale)) {
    // Offset and size shrink together. With offset (25, 10), a 60 x 40 rectangle and scale 2, the
    // corners are (12.5, 5) and (42.5, 25).
    const float inverse = 1.0f / m_fFrameScale;
    *x1 *= inverse;
    *y1 *= inverse;
    *x2 *= inverse;
    *y2 *= inverse;
  }
}

void CCSprite::updateTextureCoords(const CCRect& rect) {
  // A batched sprite takes the texture size from its atlas. With no texture the old coordinates
  // stay.
  CCTexture2D* texture = m_bUsesBatchNode ? (m_pobTextureAtlas ? m_pobTextureAtlas->getTexture() : nullptr)
                                          : m_pobTexture;
  if (!texture) return;
  const float width = static_cast<float>(texture->getPixelsWide());
  const float height = static_cast<float>(texture->getPixelsHigh());

  // A turned picture covers height by width in the texture: a 60 x 40 picture at the origin of a
  // 200 x 200 texture spans 0.2 across and 0.3 down. Its x axis runs down the texture, so flipping
  // in x swaps top and bottom.
  if (m_bRectRotated) {
    float left = rect.origin.x / width;
    float right = left + rect.size.height / width;
    float top = rect.origin.y / height;
    float bottom = top + rect.size.width / height;
    if (m_bFlipX) std::swap(top, bottom);
    if (m_bFlipY) std::swap(left, right);
    m_sQuad.bl.texCoords = tex2(left, top);
    m_sQuad.br.texCoords = tex2(left, bottom);
    m_sQuad.tl.texCoords = tex2(right, top);
    m_sQuad.tr.texCoords = tex2(right, bottom);
  } else {
    float left = rect.origin.x / width;
    float right = left + rect.size.width / width;
    float top = rect.origin.y / height;
    float bottom = top + rect.size.height / height;
    if (m_bFlipX) std::swap(left, right);
    if (m_bFlipY) std::swap(top, bottom);
    m_sQuad.bl.texCoords = tex2(left, bottom);
    // Texture rows count from the picture's top, so the lower corners take the larger value.
    m_sQuad.br.texCoords = tex2(right, bottom);
    m_sQuad.tl.texCoords = tex2(left, top);
    m_sQuad.tr.texCoords = tex2(right, top);
  }
}

// ---- the batch quad ----

void CCSprite::writeQuadToAtlas() {
  // Scripts can set any atlas index: only a slot the atlas holds is written.
  if (m_pobTextureAtlas && m_uAtlasIndex < m_pobTextureAtlas->getTotalQuads())
    m_pobTextureAtlas->updateQuad(&m_sQuad, m_uAtlasIndex);
}

// Computes the quad in the batch node's coordinates, since one draw call covers all its sprites.
// It does nothing unless the sprite is dirty, and it does not go down to child sprites.
void CCSprite::updateTransform() {
  if (!m_bDirty) return;

  bool empty = !m_bIsVisible;
  CCAffineTransform m = CCAffineTransformMakeIdentity();
  if (!empty) {
    if (!m_pParent || m_pParent == m_pobBatchNode) {
      m = ownTransform(m_fRotation, m_fScaleX, m_fScaleY, m_fSkewX, m_fSkewY, m_tPositionInPixels,
                       m_tAnchorPointInPixels);
    } else {
      unsigned int honor = CC_HONOR_PARENT_TRANSFORM_ALL;
      // The sprite's own transform counts in full; from then on, the flags of the sprite just
      // passed decide what its parent contributes. If a child does not honour rotation, its
      // parent's turn of 90 is dropped, but a grandparent's turn of 30 still applies when the
      // parent honours everything.
      for (CCNode* node = this; node && node != m_pobBatchNode; node = node->getParent()) {
        if (!node->getIsVisible()) {
          empty = true;
          break;
        }
        m = CCAffineTransformConcat(m, honoredTransform(node, honor));
        auto* sprite = dynamic_cast<CCSprite*>(node);
        honor = sprite ? sprite->getHonorParentTransform() : unsigned(CC_HONOR_PARENT_TRANSFORM_ALL);
      }
    }
  }

  if (empty) {
    // A hidden sprite keeps its atlas slot, so its corners are collapsed to one point, which
    // covers no pixels.
    m_sQuad.bl.vertices = m_sQuad.br.vertices = m_sQuad.tl.vertices = m_sQuad.tr.vertices = vertex3(0, 0, 0);
  } else {
    float x1, y1, x2, y2;
    cornersInPixels(&x1, &y1, &x2, &y2);
    auto corner = [&](float x, float y) {
      return vertex3(m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty, m_fVertexZ);
    };
    m_sQuad.bl.vertices = corner(x1, y1);
    m_sQuad.br.vertices = corner(x2, y1);
    m_sQuad.tl.vertices = corner(x1, y2);
    m_sQuad.tr.vertices = corner(x2, y2);
  }
  writeQuadToAtlas();
  m_bDirty = m_bRecursiveDirty = false;
}

// ---- self-rendered drawing ----

void CCSprite::draw() {
  CCNode::draw();
  setOpacity(hostkit::clampedFromDouble<GLubyte>(m_fCombinedAlpha * 255));

  // The default blend function is assumed to be in force on entry, and it is restored after
  // drawing so that later nodes find it unchanged.
  const bool newBlend = m_sBlendFunc.src != CC_BLEND_SRC || m_sBlendFunc.dst != CC_BLEND_DST;
  if (newBlend) glBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);

  glBindTexture(GL_TEXTURE_2D, m_pobTexture ? m_pobTexture->getName() : 0);
  const GLsizei stride = sizeof(ccV3F_C4B_T2F);
  // These pointers refer to this object's memory, which GL reads during glDrawArrays. The four
  // corners go out as a strip in memory order, so the layout of the quad type matters.
  const auto* base = reinterpret_cast<const char*>(&m_sQuad);
  glVertexPointer(3, GL_FLOAT, stride, base + offsetof(ccV3F_C4B_T2F, vertices));
  glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(ccV3F_C4B_T2F, colors));
  glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(ccV3F_C4B_T2F, texCoords));
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);

  if (newBlend) glBlendFunc(CC_BLEND_SRC, CC_BLEND_DST);
}

// ---- self-rendered drawing in a run ----

bool CCSprite::visitInto(CCSpriteRun& run) {
  if (!m_bIsVisible) return true;  // its visit draws nothing
  // These cases need the full visit; false tells the caller that nothing was added to the run.
  if (m_bUsesBatchNode || m_pCamera || m_pGrid || (m_pChildren && m_pChildren->count() > 0)) return false;
  // Ignoring alpha discards the sprite's own alpha as well as the parent's. Otherwise 0.5 under a
  // parent at 0.5 gives 0.25, so the parent's combined alpha must be up to date first.
  if (m_bIgnoreAlpha) {
    m_fCombinedAlpha = 1.0f;
  } else {
    m_fCombinedAlpha = m_pParent ? m_fAlpha * m_pParent->getCombinedAlpha() : m_fAlpha;
  }
  setOpacity(hostkit::clampedFromDouble<GLubyte>(m_fCombinedAlpha * 255));

  // What the GL matrix would do with the node's transform and vertex Z.
  const CCAffineTransform t = nodeToParentTransform();
  ccV3F_C4B_T2F_Quad& quad = run.add(m_pobTexture ? m_pobTexture->getName() : 0, m_sBlendFunc, m_sQuad);
  // Moves the corners of the quad that add hands back, while m_sQuad is left in local coordinates;
  // otherwise the transform would pile up with each frame.
  for (ccV3F_C4B_T2F* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
    const ccVertex3F local = corner->vertices;
    corner->vertices =
        vertex3(t.a * local.x + t.c * local.y + t.tx, t.b * local.x + t.d * local.y + t.ty, local.z + m_fVertexZ);
  }
  return true;
}

}  // namespace crane2d
