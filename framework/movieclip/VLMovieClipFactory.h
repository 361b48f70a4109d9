#ifndef FRAMEWORK_MOVIECLIP_VLMOVIECLIPFACTORY_H
#define FRAMEWORK_MOVIECLIP_VLMOVIECLIPFACTORY_H

#include "crane2d/particle_nodes/CCParticleSystem.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "framework/movieclip/VLMovieClip.h"

namespace vortlane {

class VLBaseButton;

// Makes clips, sprites, bitmaps and particles by name; `init` arms the
// movie-clip machinery.
class VLMovieClipFactory {
 public:
  static constexpr const char* kMissingFrameImage = "static/WhenCannotFindShowThis.png";

  static void init();
  static VLMovieClip* getMovieClipByName(const std::string& name);
  static VLSimpleSprite* getSimpleSpriteByName(const std::string& name);
  // Made and initialised.
  static VLBaseButton* getButtonByName(const std::string& name);
  static crane2d::CCSprite* getBimapDisplayByName(const char* frameName);
  static crane2d::CCParticleSystem* getParticleByName(const char* name, int kind = 1);
  static bool checkExistByName(const char* name);

  // The texture name of a texture list: its first ".plist" as ".png", or
  // the list name followed by ".png" when it has none.
  static std::string textureNameOfList(const std::string& listName);
};

}  // namespace vortlane

#endif
