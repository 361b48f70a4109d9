#ifndef CRANE2D_LABEL_NODES_CCLABELBMFONT_H
#define CRANE2D_LABEL_NODES_CCLABELBMFONT_H

#include <string>
#include <vector>

#include "crane2d/CCProtocols.h"
#include "crane2d/label_nodes/CCBMFontConfiguration.h"
#include "crane2d/label_nodes/ccUTF8.h"
#include "crane2d/sprite_nodes/CCSpriteBatchNode.h"

namespace crane2d {

class CCSprite;

// Text drawn from a bitmap font: one sprite per character, tagged by the
// character's index in the laid-out string, all in one batch on the font's
// page. Wraps to a width (at spaces or anywhere), aligns each line, and places
// the block inside a height. The opacity follows the node's combined alpha.
class CCLabelBMFont : public CCSpriteBatchNode, public CCLabelProtocol, public CCRGBAProtocol {
 public:
  CCLabelBMFont();
  ~CCLabelBMFont() override;

  static CCLabelBMFont* labelWithString(const char* str, const char* fntFile);
  static CCLabelBMFont* labelWithString(const char* str, const char* fntFile, float width,
                                        CCTextAlignment alignment);
  static CCLabelBMFont* labelWithString(const char* str, const char* fntFile, float width,
                                        CCTextAlignment alignment, const CCPoint& imageOffset);
  bool initWithString(const char* str, const char* fntFile);
  bool initWithString(const char* str, const char* fntFile, float width, float height,
                      CCTextAlignment alignment, CCTextAlignment verticalAlignment, const CCPoint& imageOffset);

  // Empties the cache of parsed font files.
  static void purgeCachedData();

  GLubyte getOpacity() override { return m_cOpacity; }
  void setOpacity(GLubyte opacity) override;
  const ccColor3B& getColor() override { return m_tColor; }
  void setColor(const ccColor3B& color) override;
  bool getIsOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }
  void setIsOpacityModifyRGB(bool modify) override;

  void setString(const char* label) override;
  // With skipLayout the glyphs are rebuilt but the lines are not laid out.
  virtual void setString(const char* label, bool skipLayout);
  virtual void updateString(bool skipLayout);
  // The text as last set (not its wrapped form).
  const char* getString() override { return m_sInitialString.c_str(); }
  virtual void setCString(const char* label) { setString(label); }
  // Lays the text out again, from glyphs built afresh from it.
  virtual void updateLabel();
  virtual void setAlignment(CCTextAlignment alignment);
  virtual void setAlignmentEx(CCTextAlignment alignment, CCTextAlignment verticalAlignment);
  virtual void setWidth(float width);
  virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);

  void setScale(float scale) override;
  void setAnchorPoint(const CCPoint& point) override;
  void draw() override;

  int kerningAmountForFirst(char16_t first, char16_t second) const;
  // The string as laid out (wrapping inserts line breaks).
  const std::u16string& getLaidOutString() const { return m_sString; }

 protected:
  void createFontChars();
  void wrapLines();
  void alignLines();
  CCSprite* glyphSprite(int tag);

  GLubyte m_cOpacity = 0;
  ccColor3B m_tColor = {0, 0, 0};
  bool m_bIsOpacityModifyRGB = false;
  std::u16string m_sString;
  std::string m_sInitialString;
  CCBMFontConfiguration* m_pConfiguration = nullptr;
  CCTextAlignment m_eAlignment = CCTextAlignmentLeft;
  CCTextAlignment m_eVerticalAlignment = CCTextAlignmentRight;  // bottom
  float m_fWidth = 0;
  float m_fHeight = 0;
  bool m_bLineBreakWithoutSpaces = false;
  CCPoint m_tImageOffset;
};

}  // namespace crane2d

#endif
