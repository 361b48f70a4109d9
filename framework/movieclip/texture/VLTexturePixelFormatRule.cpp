/*
 * Picks a pixel format for a texture from its name, the rules read from JSON and the quality
 * setting. acceptOneFileJSON loads a file and passes the text to acceptJSONText, which fills
 * m_rules and sets the director's content scale. formatFor weighs setting against rules for the
 * lookups, and setTextureQualitySetting uses it to rebuild textures that are already loaded. That
 * step finds a texture's name by its file path, so pairs have to be registered through
 * setTextureRealPath beforehand.
 */
#include "framework/movieclip/texture/VLTexturePixelFormatRule.h"

#include <GLES/gl.h>

#include <list>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/textures/CCTextureCache.h"
#include "framework/base/utils/VLFileUtils.h"
#include "framework/head/AppInformation.h"
#include "framework/movieclip/info/VLMovieclipInitFromJson.h"
#include "framework/movieclip/json/json.h"

using crane2d::CCTexture2DPixelFormat;
using crane2d::VolatileTexture;

namespace vortlane {

namespace {

// The name without its folder and without its first ".png".
std::string baseNameOf(const std::string& textureName) {
  std::string base = textureName;
  // For "ui/hero.png" the slash is at 2, so three characters go and "hero.png" is left, then
  // "hero".
  const size_t slash = base.rfind('/');
  if (slash != std::string::npos) base.erase(0, slash + 1);
  const size_t png = base.find(".png");
  if (png != std::string::npos) base.erase(png, 4);
  return base;
}

void rebuild(VolatileTexture* record, CCTexture2DPixelFormat format) {
  GLuint name = record->texture->getName();
  glDeleteTextures(1, &name);
  // The reload is given nothing but the record, so the new format has to be stored there first.
  record->m_PixelFormat = format;
  VolatileTexture::reloadAFileTexture(record);
}

}  // namespace

VLTexturePixelFormatRule* VLTexturePixelFormatRule::instance() {
  static VLTexturePixelFormatRule* shared = new VLTexturePixelFormatRule();
  return shared;
}

// Names match exactly, including case; an unknown one leaves format untouched.
bool VLTexturePixelFormatRule::formatForName(const std::string& name, CCTexture2DPixelFormat& format) {
  static const std::map<std::string, CCTexture2DPixelFormat> kNames = {
      {"RGBA8888", crane2d::kCCTexture2DPixelFormat_RGBA8888},
      {"RGB888", crane2d::kCCTexture2DPixelFormat_RGB888},
      {"RGB565", crane2d::kCCTexture2DPixelFormat_RGB565},
      {"A8", crane2d::kCCTexture2DPixelFormat_A8},
      {"I8", crane2d::kCCTexture2DPixelFormat_I8},
      {"AI88", crane2d::kCCTexture2DPixelFormat_AI88},
      {"RGBA4444", crane2d::kCCTexture2DPixelFormat_RGBA4444},
      {"RGBA5551", crane2d::kCCTexture2DPixelFormat_RGB5A1},
      {"PVRTC4", crane2d::kCCTexture2DPixelFormat_PVRTC4},
      {"PVRTC2", crane2d::kCCTexture2DPixelFormat_PVRTC2},
  };
  auto found = kNames.find(name);
  if (found == kNames.end()) return false;
  format = found->second;
  return true;
}

// "high" overrides the rules. Otherwise a rule for the base name wins, and without one "normal"
// gives RGBA8888 and any other setting RGBA4444.
CCTexture2DPixelFormat VLTexturePixelFormatRule::formatFor(const std::string& textureName) const {
  if (m_quality == "high") return crane2d::kCCTexture2DPixelFormat_RGBA8888;
  auto found = m_rules.find(baseNameOf(textureName));
  if (found != m_rules.end()) return found->second;
  return m_quality == "normal" ? crane2d::kCCTexture2DPixelFormat_RGBA8888 : crane2d::kCCTexture2DPixelFormat_RGBA4444;
}

// Answers true even when no rule matched and the default was used; ruleFor shows the difference by
// returning Automatic.
bool VLTexturePixelFormatRule::getTexturePixelFormatRuleByTextureName(const char* textureName,
                                                                      CCTexture2DPixelFormat* format) const {
  if (format) *format = formatFor(textureName ? textureName : "");
  return true;
}

CCTexture2DPixelFormat VLTexturePixelFormatRule::ruleFor(const std::string& baseName) const {
  auto found = m_rules.find(baseName);
  return found == m_rules.end() ? crane2d::kCCTexture2DPixelFormat_Automatic : found->second;
}

void VLTexturePixelFormatRule::acceptOneFileJSON(const char* path) {
  AppInformation* app = AppInformation::getInstance();
  // Switched on for the path lookup alone, then set to "false" whatever it held before.
  app->setValue("disable_asset_alert", "true");
  const std::string full = VLFileUtils::getActualFullPathFromRelativePath(path);
  app->setValue("disable_asset_alert", "false");
  std::vector<char> text;
  if (!vlReadWholeFile(full.c_str(), text)) return;
  // The buffer ends with an added zero, which the length leaves out.
  acceptJSONText(text.data(), text.size() - 1);
}

bool VLTexturePixelFormatRule::acceptJSONText(char* text, size_t length) {
  // The tree dies with this local allocator on return, so whatever is kept must be copied out, as
  // the rule names are into m_rules.
  block_allocator allocator(1024);
  char* errorPos = nullptr;
  const char* errorDesc = nullptr;
  int errorLine = 0;
  json_value* root = json_parse(text, &errorPos, &errorDesc, &errorLine, &allocator, length);
  if (!root) {
    // An empty text also gives a null root but no description, and is not reported.
    if (errorDesc) vlPrintJsonError(errorLine, errorDesc, errorPos);
    return false;
  }
  // Members are found by position, not by name: the rules are the first member of the root and the
  // HD flag the last. With {"r":[{"hero":"RGB565"}],"hd":"1"} the rule for "hero" becomes RGB565
  // and the scale 2. Only the first member of each array entry is read.
  const json_value* list = root->first_child;
  if (list && list->type == JSON_ARRAY) {
    for (const json_value* entry = list->first_child; entry; entry = entry->next_sibling) {
      const json_value* rule = entry->type == JSON_OBJECT ? entry->first_child : nullptr;
      if (!rule || !rule->name) continue;
      CCTexture2DPixelFormat format;
      if (rule->type != JSON_STRING || !formatForName(rule->string_value, format)) {
        crane2d::CCLog("VLTexturePixelFormatRule: unknown pixel format for %s, rule skipped", rule->name);
        continue;
      }
      // Rules add to those of earlier texts, and a repeated name takes the newest format.
      m_rules[rule->name] = format;
    }
  }
  const json_value* last = root->last_child;
  // A last member that is not a string leaves the flag as it was, and the scale is then set from
  // the old value.
  if (last && last->type == JSON_STRING) m_bUseHD = std::string(last->string_value) == "1";
  crane2d::CCDirector::sharedDirector()->setContentScaleFactor(m_bUseHD ? 2.0f : 1.0f);
  return true;
}

void VLTexturePixelFormatRule::setTextureRealPath(const char* path, const char* textureName) {
  if (!path || !textureName) return;
  // emplace does not replace, so the first name registered for a path stays.
  m_realPaths.emplace(path, textureName);
}

void VLTexturePixelFormatRule::setTextureQualitySetting(const char* quality) {
  const std::string q = quality ? quality : "";
  if (q == m_quality) return;
  // Stored before the loop because formatFor reads it. A setting outside the three known ones is
  // stored too, but loaded textures are then left alone.
  m_quality = q;
  AppInformation::getInstance()->fileDebugLog("VLTexturePixelFormatRule::setTextureQualitySetting %s", q.c_str());
  const bool high = q == "high";
  if (!high && q != "normal" && q != "low") return;
  // Walks a copy of the list, so a reload that changes the shared one cannot upset the iteration.
  const std::vector<VolatileTexture*> records(VolatileTexture::textures.begin(), VolatileTexture::textures.end());
  for (VolatileTexture* record : records) {
    if (record->m_eCashedImageType != VolatileTexture::kImageFile) continue;
    CCTexture2DPixelFormat wanted = crane2d::kCCTexture2DPixelFormat_RGBA8888;
    if (!high) {
      // Without a registered name no rule can apply, and the setting alone decides: RGBA4444 for
      // "low", RGBA8888 for "normal".
      auto named = m_realPaths.find(record->m_strFileName);
      if (named != m_realPaths.end()) {
        wanted = formatFor(named->second);
      } else if (q == "low") {
        wanted = crane2d::kCCTexture2DPixelFormat_RGBA4444;
      }
    }
    // Textures already in the wanted format are spared the delete and reload.
    if (record->m_PixelFormat != wanted) rebuild(record, wanted);
  }
}

}  // namespace vortlane
