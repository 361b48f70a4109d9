#ifndef FRAMEWORK_MOVIECLIP_ELEMENT_VLMOVIECLIPELEMENTS_H
#define FRAMEWORK_MOVIECLIP_ELEMENT_VLMOVIECLIPELEMENTS_H

#include "crane2d/particle_nodes/CCParticleSystem.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "framework/movieclip/element/VLMovieClipElement.h"

namespace vortlane {

class VLSimpleSprite;

// Nested symbols: a movie clip (types 1, 5), a simple sprite (6) or a
// button (7).
class VLMovieClipSymbolElement : public VLMovieClipElement {
 public:
  // Makes (without initialising) the node of a nested button. Until the
  // buttons set it, a nested button is a movie clip.
  static VLSimpleSprite* (*createButtonFunc)(int symbolID);

  bool createSelf() override;
  // A nested clip starts again from its first frame.
  void doRest() override;
};

class VLMovieClipBitmapElement : public VLMovieClipElement {
 public:
  static crane2d::CCSprite* (*createBitmapFunc)(const char* frameName);
  bool createSelf() override;
};

class VLMovieClipShapeElement : public VLMovieClipElement {
 public:
  bool createSelf() override;
};

// An empty node sized to the record's rect.
class VLMovieClipRectElement : public VLMovieClipElement {
 public:
  bool createSelf() override;
  void updateByInfo() override;
};

class VLMovieClipTextElement : public VLMovieClipElement {
 public:
  bool createSelf() override;
};

class VLMovieClipNumberTextElement : public VLMovieClipElement {
 public:
  bool createSelf() override;
};

class VLMovieClipInputTextElement : public VLMovieClipElement {
 public:
  bool createSelf() override;
};

class VLMovieClipParticleElement : public VLMovieClipElement {
 public:
  static crane2d::CCParticleSystem* (*createParticleFunc)(const char* name, int kind);
  bool createSelf() override;
  void doRest() override;
  void removeFromStage() override;
};

}  // namespace vortlane

#endif
