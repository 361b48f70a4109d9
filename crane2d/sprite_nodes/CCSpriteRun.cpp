/*
 * Gathers the quads of neighbouring sprites and draws them in as few GL calls as it can. A sprite
 * accepted by join visits itself into the run; when texture or blend changes, switchTo draws what
 * is pending under the old state before taking the new one. Both switchTo and flush go through
 * drawPending, which empties the quads but keeps the index list for later draws. A pass has to end
 * with flush, since drawPending alone leaves the run's own blend function set.
 */
#include "crane2d/sprite_nodes/CCSpriteRun.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <typeinfo>

#include "crane2d/ccMacros.h"
#include "crane2d/sprite_nodes/CCSprite.h"

namespace crane2d {
namespace {

// 16-bit indices reach 65536 vertices: longer runs are drawn in blocks.
constexpr size_t kMaxQuadsPerDraw = 65536 / 4;
constexpr ccBlendFunc kDefaultBlend = {CC_BLEND_SRC, CC_BLEND_DST};

}  // namespace

CCSpriteRun& CCSpriteRun::shared() {
  static CCSpriteRun run;
  return run;
}

bool CCSpriteRun::join(CCNode* node) {
  // Subclasses may draw in their own way: only the plain sprite joins.
  return typeid(*node) == typeid(CCSprite) && static_cast<CCSprite*>(node)->visitInto(*this);
}

void CCSpriteRun::switchTo(GLuint texture, const ccBlendFunc& blend) {
  // The pending quads belong to the old texture and blend, so they are drawn before either field
  // changes.
  drawPending();
  texture_ = texture;
  blend_ = blend;
}

void CCSpriteRun::flush() {
  drawPending();
  // Checked even when nothing was pending: an earlier switchTo may have drawn and left another
  // blend applied.
  if (!sameBlend(appliedBlend_, kDefaultBlend)) {
    glBlendFunc(kDefaultBlend.src, kDefaultBlend.dst);
    appliedBlend_ = kDefaultBlend;
  }
}

void CCSpriteRun::drawPending() {
  if (quads_.empty()) return;
  // Every block reuses the same indices, so the list only grows to the longest block. 20000 quads
  // need indices for 16384 and are drawn as 16384, then 3616.
  const size_t longest = std::min(quads_.size(), kMaxQuadsPerDraw);
  for (size_t quad = indices_.size() / 6; quad < longest; ++quad) {
    // The last quad of a full block, 16383, starts at vertex 65532 and ends at 65535, the largest
    // GLushort.
    const auto first = static_cast<GLushort>(quad * 4);
    // The two triangles of the sprite's own strip: (tl, bl, tr) and (bl, tr, br).
    for (int corner : {0, 1, 2, 3, 2, 1}) indices_.push_back(static_cast<GLushort>(first + corner));
  }

  if (!sameBlend(appliedBlend_, blend_)) {
    glBlendFunc(blend_.src, blend_.dst);
    appliedBlend_ = blend_;
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  const GLsizei stride = sizeof(ccV3F_C4B_T2F);
  for (size_t first = 0; first < quads_.size(); first += kMaxQuadsPerDraw) {
    const size_t count = std::min(kMaxQuadsPerDraw, quads_.size() - first);
    // Rebasing the pointers lets each block count its vertices from 0 again. GL reads this memory
    // during the draw call, so the quads are cleared only after the loop.
    const auto* base = reinterpret_cast<const char*>(&quads_[first]);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(ccV3F_C4B_T2F, vertices));
    glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(ccV3F_C4B_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(ccV3F_C4B_T2F, texCoords));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, indices_.data());
  }
  quads_.clear();
}

}  // namespace crane2d
