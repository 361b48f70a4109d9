#ifndef CRANE2D_LABEL_NODES_CCBMFONTCONFIGURATION_H
#define CRANE2D_LABEL_NODES_CCBMFONTCONFIGURATION_H

#include <cstdint>
#include <string>
#include <unordered_map>

#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/cocoa/CCObject.h"

namespace crane2d {

// One glyph of a bitmap font (pixels).
struct _BMFontDef {
  unsigned int charID = 0;
  CCRect rect;        // the glyph's cell in the page image
  short xOffset = 0;  // pen position to the cell's left edge
  short yOffset = 0;  // line top down to the cell's top edge
  short xAdvance = 0;
};

struct _BMFontPadding {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// A parsed bitmap-font control file (.fnt, text layout): line height, the
// page image's full path, glyphs by character id and kerning amounts by pair
// (first x 65536 + second). Filled once, when made.
class CCBMFontConfiguration : public CCObject {
 public:
  // Never null: a file that cannot be read gives an empty configuration.
  static CCBMFontConfiguration* configurationWithFNTFile(const char* fntFile);

  // The glyph for a character id, or null.
  const _BMFontDef* fontDefFor(unsigned int charID) const;
  // The pair's kerning amount, 0 when none.
  int kerningAmount(unsigned int key) const;
  bool hasKerning() const { return !m_pKerningDictionary.empty(); }

  unsigned int m_uCommonHeight = 0;
  _BMFontPadding m_tPadding;
  std::string m_sAtlasName;

  void parseConfigFile(const char* controlFile);
  void parseConfigText(const char* text, size_t length, const char* controlFile);
  void purgeFontDefDictionary() { m_pFontDefDictionary.clear(); }
  void purgeKerningDictionary() { m_pKerningDictionary.clear(); }

 private:
  void parseInfoArguments(const std::string& line);
  void parseCommonArguments(const std::string& line);
  void parseImageFileName(const std::string& line, const char* controlFile);
  void parseCharacterDefinition(const std::string& line, _BMFontDef* definition);
  void parseKerningEntry(const std::string& line);

  std::unordered_map<uint32_t, _BMFontDef> m_pFontDefDictionary;
  std::unordered_map<uint32_t, int> m_pKerningDictionary;
};

// The process-wide cache, keyed by the file name as the caller wrote it.
// Returns the cached configuration (not retained for the caller).
CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile);
void FNTConfigRemoveCache();

}  // namespace crane2d

#endif
