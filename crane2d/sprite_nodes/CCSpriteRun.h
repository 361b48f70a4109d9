#ifndef CRANE2D_SPRITE_NODES_CCSPRITERUN_H
#define CRANE2D_SPRITE_NODES_CCSPRITERUN_H

#include <GLES/gl.h>

#include <vector>

#include "crane2d/ccTypes.h"

namespace crane2d {

class CCNode;

// Whether two blend functions are the same.
inline bool sameBlend(const ccBlendFunc& a, const ccBlendFunc& b) { return a.src == b.src && a.dst == b.dst; }

// Loose sprites that follow one another among a node's children and share a
// texture and a blend function, drawn with one client-array set-up and one
// call instead of one each. Their quads are placed in the parent's space on
// the CPU, so the GL matrix stays the parent's from the first quad to the
// flush; a node's visit flushes before anything else draws or moves that
// matrix, so the frame is the one the sprites would draw one by one.
class CCSpriteRun {
 public:
  // The run of the main thread, empty between the passes of a visit.
  static CCSpriteRun& shared();

  // Visits the node into the run when it is a plain self-rendered sprite
  // without children, camera or grid; false, with nothing done, otherwise.
  bool join(CCNode* node);
  // Appends a copy of the quad and returns it, to be placed in the parent's
  // space; a texture or blend function other than the run's draws what is
  // pending first.
  ccV3F_C4B_T2F_Quad& add(GLuint texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F_Quad& quad) {
    if (texture != texture_ || !sameBlend(blend, blend_)) switchTo(texture, blend);
    quads_.push_back(quad);
    return quads_.back();
  }
  // Draws the pending quads, empties the run and leaves GL's blend function
  // at the engine's default, as every node's draw does.
  void flush();

 private:
  void switchTo(GLuint texture, const ccBlendFunc& blend);
  // Draws the pending quads with the run's blend function and leaves it set:
  // the next run of other sprites may use it too.
  void drawPending();

  std::vector<ccV3F_C4B_T2F_Quad> quads_;
  std::vector<GLushort> indices_;
  GLuint texture_ = 0;
  ccBlendFunc blend_ = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
  // What GL holds: nothing else draws between two runs of one pass.
  ccBlendFunc appliedBlend_ = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
};

}  // namespace crane2d

#endif
