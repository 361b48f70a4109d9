#ifndef FRAMEWORK_MOVIECLIP_TEXTURE_VLTEXTUREPIXELFORMATRULE_H
#define FRAMEWORK_MOVIECLIP_TEXTURE_VLTEXTUREPIXELFORMATRULE_H

#include <map>
#include <string>

#include "crane2d/textures/CCTexture2D.h"

namespace vortlane {

// Which pixel format each atlas texture loads with, the texture quality
// setting ("high", "normal", "low") and the high-resolution flag.
class VLTexturePixelFormatRule {
 public:
  static VLTexturePixelFormatRule* instance();
  // The format for a format name; false for a name outside the table.
  static bool formatForName(const std::string& name, crane2d::CCTexture2DPixelFormat& format);

  VLTexturePixelFormatRule() = default;

  // Always true; a null output is left alone.
  bool getTexturePixelFormatRuleByTextureName(const char* textureName, crane2d::CCTexture2DPixelFormat* format) const;
  void acceptOneFileJSON(const char* path);
  // Rules from a JSON text (rewritten in place); false on a parse error.
  bool acceptJSONText(char* text, size_t length);
  void clearInfo() { m_rules.clear(); }
  void setTextureRealPath(const char* path, const char* textureName);
  void setTextureQualitySetting(const char* quality);
  const std::string& getTextureQualitySetting() const { return m_quality; }
  bool getIsUseHDResource() const { return m_bUseHD; }

  // Test driver: the rule stored for a base name, or Automatic.
  crane2d::CCTexture2DPixelFormat ruleFor(const std::string& baseName) const;

 private:
  crane2d::CCTexture2DPixelFormat formatFor(const std::string& textureName) const;

  std::string m_quality = "high";
  bool m_bUseHD = true;
  std::map<std::string, crane2d::CCTexture2DPixelFormat> m_rules;
  std::map<std::string, std::string> m_realPaths;
};

}  // namespace vortlane

#endif
