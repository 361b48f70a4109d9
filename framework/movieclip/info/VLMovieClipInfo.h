#ifndef FRAMEWORK_MOVIECLIP_INFO_VLMOVIECLIPINFO_H
#define FRAMEWORK_MOVIECLIP_INFO_VLMOVIECLIPINFO_H

#include <memory>
#include <string>
#include <vector>

#include "crane2d/ccTypes.h"
#include "crane2d/cocoa/CCAffineTransform.h"
#include "crane2d/cocoa/CCGeometry.h"

namespace vortlane {

// Root of the symbol records; a tree owned from the top.
class VLBaseInfo {
 public:
  virtual ~VLBaseInfo() = default;
  static void release(VLBaseInfo* info) { delete info; }
};

enum VLElementType {
  kVLElementNone = 0,
  kVLElementMovieClip = 1,
  kVLElementBitmap = 2,
  kVLElementShape = 3,
  kVLElementText = 4,
  kVLElementMovieClipToo = 5,
  kVLElementSimpleSprite = 6,
  kVLElementButton = 7,
  kVLElementRect = 8,
  kVLElementNumberText = 9,
  kVLElementInputText = 10,
  kVLElementParticle = 11,
};

class VLMovieClipElementInfo : public VLBaseInfo {
 public:
  // The record class for a type code; unknown codes give a plain record of type 0.
  static std::unique_ptr<VLMovieClipElementInfo> create(int type);

  int type = 0;
  int libNameID = 0;
  int instanceNameID = -1;
  int depth = 0;
  crane2d::CCPoint position;
  crane2d::CCPoint transformationPoint;
  crane2d::CCRect rect;
  float scaleX = 0, scaleY = 0;
  float rotation = 0;
  float transformValueX = 0, transformValueY = 0;
  float skewX = 0, skewY = 0;
  crane2d::CCAffineTransform matrix = {1, 0, 0, 1, 0, 0};
  float alpha = 1;
  crane2d::ccColor4F colorMultiplier = {1, 1, 1, 1};

  // A skewed, unrotated element takes its scale from the matrix.
  void applyScaleRule();
};

class VLMovieClipSymbolElementInfo : public VLMovieClipElementInfo {};
class VLMovieClipShapeElementInfo : public VLMovieClipElementInfo {};

class VLMovieClipBitmapElementInfo : public VLMovieClipElementInfo {
 public:
  std::string sourceName;
  crane2d::CCPoint anchorPoint = crane2d::CCPoint(0.5f, 0.5f);
};

class VLMovieClipTextElementInfo : public VLMovieClipElementInfo {
 public:
  std::string fontName;
  float fontSize = 0;
  int alignmentType = 0;
  crane2d::ccColor3B textColor = {0, 0, 0};
  std::string sourceText;
};

class VLMovieClipNumberTextElementInfo : public VLMovieClipTextElementInfo {
 public:
  std::string fntFile;
  float fntOwnSize = 0;
};

class VLMovieClipInputTextElementInfo : public VLMovieClipTextElementInfo {};

class VLMovieClipParticleElementInfo : public VLMovieClipElementInfo {
 public:
  std::string particleName;
  int particleType = 1;
};

class VLMovieClipKeyFrameInfo : public VLBaseInfo {
 public:
  int startFrame = 0;
  int motionEndFrameIndex = -1;
  std::vector<std::unique_ptr<VLMovieClipElementInfo>> elements;
};

class VLMovieClipLayerInfo : public VLBaseInfo {
 public:
  int frameCount = 0;
  std::vector<std::unique_ptr<VLMovieClipKeyFrameInfo>> keyFrames;

  // The last key frame starting at or before the frame, inside the layer.
  const VLMovieClipKeyFrameInfo* keyFrameAt(int frame) const;
};

class VLMovieClipSymbolInfo : public VLBaseInfo {
 public:
  int frameCount = 0;
  int frameRate = 0;
  std::vector<std::unique_ptr<VLMovieClipLayerInfo>> layers;
};

// Sprites share their symbol's records with the library, so clearing the
// library never pulls records from under a live sprite.
using VLSymbolInfoRef = std::shared_ptr<const VLMovieClipSymbolInfo>;

}  // namespace vortlane

#endif
