/*
 * Picks the record class for an element type, settles an element's scale and finds the key frame
 * that covers a given frame.
 */
#include "framework/movieclip/info/VLMovieClipInfo.h"

#include <cfloat>

namespace vortlane {

std::unique_ptr<VLMovieClipElementInfo> VLMovieClipElementInfo::create(int type) {
  std::unique_ptr<VLMovieClipElementInfo> info;
  switch (type) {
    case kVLElementMovieClip:
    case kVLElementMovieClipToo:
    case kVLElementSimpleSprite:
    case kVLElementButton:
    // These five types share one record class, so only the stored type tells them apart later.
    case kVLElementRect: info.reset(new VLMovieClipSymbolElementInfo()); break;
    case kVLElementBitmap: info.reset(new VLMovieClipBitmapElementInfo()); break;
    case kVLElementShape: info.reset(new VLMovieClipShapeElementInfo()); break;
    case kVLElementText: info.reset(new VLMovieClipTextElementInfo()); break;
    case kVLElementNumberText: info.reset(new VLMovieClipNumberTextElementInfo()); break;
    case kVLElementInputText: info.reset(new VLMovieClipInputTextElementInfo()); break;
    case kVLElementParticle: info.reset(new VLMovieClipParticleElementInfo()); break;
    // Returns before the type is stored, so an unknown code such as 42 is lost and the record
    // keeps 0.
    default: return std::unique_ptr<VLMovieClipElementInfo>(new VLMovieClipElementInfo());
  }
  info->type = type;
  return info;
}

void VLMovieClipElementInfo::applyScaleRule() {
  // Compares with a small tolerance, as the angles come from parsed numbers and may miss 0
  // slightly.
  const bool unrotated = rotation > -FLT_EPSILON && rotation < FLT_EPSILON;
  const bool skewed = !(skewX > -FLT_EPSILON && skewX < FLT_EPSILON) || !(skewY > -FLT_EPSILON && skewY < FLT_EPSILON);
  if (unrotated && skewed) {
    scaleX = matrix.a;
    scaleY = matrix.d;
  }
}

// Relies on key frames being in rising start order, since the last match wins. With starts 0, 5
// and 10, frame 7 gives the one at 5. The result is also null when the first key frame starts
// after the frame.
const VLMovieClipKeyFrameInfo* VLMovieClipLayerInfo::keyFrameAt(int frame) const {
  if (frame < 0 || frame >= frameCount) return nullptr;
  const VLMovieClipKeyFrameInfo* found = nullptr;
  for (const auto& key : keyFrames) {
    if (key->startFrame <= frame) found = key.get();
  }
  return found;
}

}  // namespace vortlane
