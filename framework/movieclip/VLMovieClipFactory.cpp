/*
 * Builds clips, sprites, buttons, bitmaps and particles from names. init connects it to the movie
 * clip classes: it hands over the instance name table, starts the frame driver and installs the
 * creation functions that the element classes hold as pointers. Bitmaps take the longest path,
 * from the sprite frame cache through the texture info library to AppInformation for the real
 * file, with the texture's pixel format set around the load.
 */
#include "framework/movieclip/VLMovieClipFactory.h"

#include "crane2d/cocoa/CCAutoreleased.h"
#include "crane2d/particle_nodes/CCParticleSystemQuad.h"
#include "crane2d/sprite_nodes/CCSpriteFrame.h"
#include "crane2d/sprite_nodes/CCSpriteFrameCache.h"
#include "crane2d/textures/CCTextureCache.h"
#include "framework/base/utils/VLFileUtils.h"
#include "framework/display/ui/VLBaseButton.h"
#include "framework/head/AppInformation.h"
#include "framework/movieclip/element/VLMovieClipElements.h"
#include "framework/movieclip/info/VLMovieClipInfoLib.h"
#include "framework/movieclip/texture/VLTextureInfoLib.h"
#include "framework/movieclip/texture/VLTexturePixelFormatRule.h"

using crane2d::CCSprite;

namespace vortlane {

namespace {

template <class T>
T* madeByName(const std::string& name) {
  // The init step runs before the object is handed out, so callers do not call init themselves.
  return crane2d::autoreleasedIfInit(new T(name), [](T* made) { return made->init(); });
}

// The image file a loaded list's texture came from, or "".
VLSimpleSprite* newButton(int symbolID) { return new VLBaseButton(symbolID); }

std::string imagePathOf(crane2d::CCTexture2D* texture) {
  for (crane2d::VolatileTexture* record : crane2d::VolatileTexture::textures) {
    // Only textures recorded as loaded from an image file have a path to give; others fall through
    // to "".
    if (record->texture == texture && record->m_eCashedImageType == crane2d::VolatileTexture::kImageFile)
      return record->m_strFileName;
  }
  return "";
}

}  // namespace

void VLMovieClipFactory::init() {
  VLSimpleSprite::instanceNameStringToInt = VLMovieClipInfoLib::instance()->getInstanceNameStringToInt();
  VLMovieClip::initMovieClipUpdateFrame();
  VLMovieClipBitmapElement::createBitmapFunc = &getBimapDisplayByName;
  VLMovieClipParticleElement::createParticleFunc = &getParticleByName;
  VLMovieClipSymbolElement::createButtonFunc = &newButton;
}

VLMovieClip* VLMovieClipFactory::getMovieClipByName(const std::string& name) { return madeByName<VLMovieClip>(name); }

VLSimpleSprite* VLMovieClipFactory::getSimpleSpriteByName(const std::string& name) {
  return madeByName<VLSimpleSprite>(name);
}

VLBaseButton* VLMovieClipFactory::getButtonByName(const std::string& name) { return madeByName<VLBaseButton>(name); }

std::string VLMovieClipFactory::textureNameOfList(const std::string& listName) {
  std::string texture = listName;
  const size_t at = texture.find(".plist");
  if (at == std::string::npos) return texture + ".png";
  // The 6 is the length of ".plist": "ui.plist" becomes "ui.png", and a name without the extension
  // simply gets ".png" added.
  return texture.replace(at, 6, ".png");
}

CCSprite* VLMovieClipFactory::getBimapDisplayByName(const char* frameName) {
  if (!frameName) return nullptr;
  crane2d::CCSpriteFrameCache* cache = crane2d::CCSpriteFrameCache::sharedSpriteFrameCache();
  // A frame already in the cache skips the lookup and the load below.
  if (crane2d::CCSpriteFrame* frame = cache->spriteFrameByName(frameName))
    return CCSprite::spriteWithSpriteFrame(frame);
  std::string listName;
  // A frame that no list contains shows the placeholder image, whereas a known list that fails to
  // deliver its frame gives null further down.
  if (!VLTextureInfoLib::instance()->getTextureListNameByFrameName(frameName, listName))
    return CCSprite::spriteWithFile(kMissingFrameImage);
  const std::string realList = AppInformation::getInstance()->getRealFileName(listName, "asset");
  const std::string textureName = textureNameOfList(listName);
  VLTexturePixelFormatRule* rules = VLTexturePixelFormatRule::instance();
  // The format used unless the rule lookup writes another through the pointer.
  crane2d::CCTexture2DPixelFormat format = crane2d::kCCTexture2DPixelFormat_RGBA8888;
  rules->getTexturePixelFormatRuleByTextureName(textureName.c_str(), &format);
  rules->setTextureRealPath(realList.c_str(), textureName.c_str());
  // The default format is global and read while the list's texture loads, so it is set just before
  // and restored straight after; otherwise later, unrelated textures would take this one's format.
  const crane2d::CCTexture2DPixelFormat saved = crane2d::CCTexture2D::defaultAlphaPixelFormat();
  crane2d::CCTexture2D::setDefaultAlphaPixelFormat(format);
  cache->addSpriteFramesWithFile(realList.c_str());
  crane2d::CCTexture2D::setDefaultAlphaPixelFormat(saved);
  crane2d::CCSpriteFrame* frame = cache->spriteFrameByName(frameName);
  if (!frame) return nullptr;
  // The quality switch finds textures by their image's path: record that too.
  const std::string imagePath = imagePathOf(frame->getTexture());
  if (!imagePath.empty()) rules->setTextureRealPath(imagePath.c_str(), textureName.c_str());
  return CCSprite::spriteWithSpriteFrame(frame);
}

crane2d::CCParticleSystem* VLMovieClipFactory::getParticleByName(const char* name, int kind) {
  // The name "fire" gives "asset/particle/fire.plist"; a null name counts as empty.
  const std::string asset = std::string("asset/particle/") + (name ? name : "") + ".plist";
  const char* path = VLFileUtils::getActualFullPathFromRelativePath(asset.c_str());
  // Kind 1 makes a quad system, any other value a point system.
  if (kind == 1) return crane2d::CCParticleSystemQuad::particleWithFile(path);
  return crane2d::CCParticleSystemPoint::particleWithFile(path);
}

bool VLMovieClipFactory::checkExistByName(const char* name) {
  if (!name) return false;
  int id = 0;
  VLStringIntDict* names = VLMovieClipInfoLib::instance()->getLibNameStringToInt();
  // Only the presence of the name matters, so the id is discarded; names that are not symbols may
  // still be texture frames.
  if (names && names->getInt(name, id)) return true;
  return VLTextureInfoLib::instance()->haveFrame(name);
}

}  // namespace vortlane
