// Glyph building, wrapping and alignment of the bitmap-font label.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "crane2d/cocoa/CCArray.h"
#include "crane2d/label_nodes/CCLabelBMFont.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "hostkit/foundation/IntegerRange.h"

namespace crane2d {

namespace {

constexpr char16_t kLineBreak = u'\n';
constexpr char16_t kQuestionMark = u'?';

// A character the font lacks along with "?": no ink and no advance.
const _BMFontDef kNoGlyph;

// A float truncated to a whole number that later sums cannot overflow (NaN
// passes the clamp and reads 0).
int64_t truncatedPixels(float value) {
  // Doubles hold whole numbers of this size exactly, and int64_t still leaves room for thousands
  // of times more.
  constexpr double kLimit = 1e15;
  return hostkit::clampedFromDouble<int64_t>(std::clamp(static_cast<double>(value), -kLimit, kLimit));
}

// Left edge of a glyph in the parent's scaled units. At position 10, width 8, anchor 0.5 and scale
// 2 it is 20 - 8 = 12, and scaledRight gives 28.
float scaledLeft(CCSprite* sprite, float scaleX) {
  return sprite->getPosition().x * scaleX - sprite->getContentSize().width * scaleX * sprite->getAnchorPoint().x;
}

float scaledRight(CCSprite* sprite, float scaleX) {
  return sprite->getPosition().x * scaleX + sprite->getContentSize().width * scaleX * sprite->getAnchorPoint().x;
}

// An empty list counts as plain spaces too; a tab or a line break does not.
bool onlyPlainSpaces(const std::vector<char16_t>& units) {
  for (char16_t unit : units)
    if (unit != u' ') return false;
  return true;
}

void appendUnits(std::vector<char16_t>* to, const std::vector<char16_t>& units) {
  to->insert(to->end(), units.begin(), units.end());
}

}  // namespace

// Gives null when no child has the tag, as happens at the index of a line break. The cast relies
// on the tagged children being sprites.
CCSprite* CCLabelBMFont::glyphSprite(int tag) { return static_cast<CCSprite*>(getChildByTag(tag)); }

void CCLabelBMFont::createFontChars() {
  const size_t n = m_sString.size();
  if (n == 0) return;

  int64_t lines = 1;
  // The last unit is left out, so a trailing line break adds no line to the height.
  for (size_t i = 0; i + 1 < n; ++i)
    if (m_sString[i] == kLineBreak) ++lines;
  const int64_t height = m_pConfiguration->m_uCommonHeight;
  const int64_t totalHeight = height * lines;
  int64_t penX = 0;
  int64_t penY = totalHeight - height;
  // Starting from the wrap width makes the content at least that wide, even when the text is
  // shorter.
  int64_t longestLine = truncatedPixels(m_fWidth);
  // Stands for "no character before" in the first kerning lookup.
  char16_t previous = 0xFFFF;

  for (size_t i = 0; i < n; ++i) {
    const char16_t c = m_sString[i];
    if (c == kLineBreak) {
      penX = 0;
      penY -= height;
      continue;
    }
    const _BMFontDef* glyph = m_pConfiguration->fontDefFor(c);
    // Falls back to "?" and then to the empty glyph. Either way a sprite is made for the index, so
    // tags stay equal to positions in m_sString.
    if (!glyph) glyph = m_pConfiguration->fontDefFor(kQuestionMark);
    if (!glyph) glyph = &kNoGlyph;
    const int kerning = kerningAmountForFirst(previous, c);

    const int tag = static_cast<int>(i);
    CCSprite* sprite = glyphSprite(tag);
    if (sprite) {
      sprite->setTextureRectInPixels(glyph->rect, false, glyph->rect.size, 1.0f);
      sprite->setIsVisible(true);
      // A reused sprite may still carry an older opacity, and the assignment further down is
      // skipped for 255.
      sprite->setOpacity(255);
    } else {
      sprite = new CCSprite();
      sprite->initWithBatchNodeRectInPixels(this, glyph->rect);
      addChild(sprite, 0, tag);
      // Gives up the creating reference; the batch's child list keeps the sprite alive for the
      // calls below.
      sprite->release();
    }

    // Sprites are placed by their centre. With width 10, offset 2, pen 30 and kerning -1, x is 5 +
    // 32 - 1 = 36. With line height 20, offset 3, pen 20 and glyph height 12, y is 37 - 6 = 31.
    const float x = glyph->rect.size.width * 0.5f + static_cast<float>(penX + glyph->xOffset) + kerning;
    const float y = static_cast<float>(height - glyph->yOffset + penY) - glyph->rect.size.height * 0.5f;
    sprite->setPositionInPixels(CCPoint(x, y));

    sprite->setIsOpacityModifyRGB(m_bIsOpacityModifyRGB);
    sprite->setColor(m_tColor);  // before the opacity, which may scale it
    if (m_cOpacity != 255) sprite->setOpacity(m_cOpacity);

    penX += kerning + glyph->xAdvance;
    previous = c;
    if (penX > longestLine) longestLine = penX;
  }
  setContentSizeInPixels(CCSize(static_cast<float>(longestLine), static_cast<float>(totalHeight)));
}

void CCLabelBMFont::updateLabel() {
  // Start from the text's own glyphs, so laying out twice gives the same result.
  m_sString = cc_utf8_from_cstr(m_sInitialString.c_str());
  updateString(true);
  // Wrapping measures the sprites just placed, and aligning finds the lines by the breaks that
  // wrapping inserts, so this order matters.
  if (m_fWidth > 0) wrapLines();
  alignLines();
}

// Walks the placed sprites beside the text's units and rebuilds the text with breaks where a line
// exceeds m_fWidth. Settled text collects in result, and the word in progress waits in lastWord
// until it is known which line takes it. j + skip is a sprite's tag, while i is the unit it is
// paired with.
void CCLabelBMFont::wrapLines() {
  const std::vector<char16_t> units(m_sString.begin(), m_sString.end());
  const size_t n = units.size();
  const float scaleX = getScaleX();
  size_t i = 0;
  int skip = 0;
  bool wordStarted = false;
  bool lineStarted = false;
  float wordStart = -1;
  float lineStart = -1;
  bool lookAgain = false;  // the unit in hand starts a line after a forced break
  std::vector<char16_t> result;
  std::vector<char16_t> lastWord;

  for (int j = 0; j < static_cast<int>(getChildrenCount()); ++j) {
    CCSprite* sprite = nullptr;
    // Glyph tags are indices of the string; nothing past it pairs with a unit.
    while (!sprite && static_cast<size_t>(j + skip) < n) {
      sprite = glyphSprite(j + skip);
      // Line breaks have no sprite of their own: for "ab\ncd" the tags are 0, 1, 3, 4, so at j = 2
      // skip becomes 1 and tag 3 is found.
      if (!sprite) ++skip;
    }
    if (!sprite) break;
    // Hidden sprites are left over from earlier text; passing them by without advancing i keeps
    // sprites and units paired.
    if (!sprite->getIsVisible()) continue;
    if (i >= n) break;

    char16_t c = units[i];
    const char16_t first = c;
    if (!wordStarted) wordStart = scaledLeft(sprite, scaleX);
    if (!lineStarted) lineStart = wordStart;

    bool ended = false;
    // The sprite in hand belongs to the first unit after the breaks, so the breaks are copied out
    // here until i reaches that unit.
    while (c == kLineBreak) {
      cc_utf8_trim_ws(&lastWord);
      lastWord.push_back(kLineBreak);
      appendUnits(&result, lastWord);
      lastWord.clear();
      if (++i >= n) {
        ended = true;
        break;
      }
      wordStart = -1;
      lineStart = -1;
      c = units[i];
    }
    if (ended) break;
    lineStarted = first != kLineBreak;

    // White space closes the word and is not measured, so a space beyond the width causes no break
    // by itself.
    if (isspace_unicode(c)) {
      lastWord.push_back(c);
      appendUnits(&result, lastWord);
      lastWord.clear();
      ++i;
      wordStart = -1;
      wordStarted = false;
      continue;
    }

    wordStarted = lineStarted;
    // With a width of 100 and a line starting at 20, a right edge of 118 fits (98) and 124 does
    // not (104). lookAgain admits the first glyph after a forced break even if it alone is too
    // wide; otherwise the same sprite would be retried forever.
    if (scaledRight(sprite, scaleX) - lineStart <= m_fWidth || lookAgain) {
      lookAgain = false;
      lastWord.push_back(c);
      ++i;
    } else if (!m_bLineBreakWithoutSpaces) {
      // The current word moves to a new line starting at its left edge.
      lastWord.push_back(c);
      // Leading spaces are dropped instead of leaving a blank first line. Otherwise "one " becomes
      // "one" plus a break while "two" waits in lastWord. Trimming also removes a break already at
      // the end, so it is not doubled.
      if (onlyPlainSpaces(result)) {
        result.clear();
      } else {
        cc_utf8_trim_ws(&result);
      }
      if (!result.empty()) result.push_back(kLineBreak);
      ++i;
      lineStart = -1;
      // wordStarted stays true, so the next sprite takes lineStart from the kept wordStart, the
      // left edge of the moved word.
      lineStarted = false;
    } else {
      cc_utf8_trim_ws(&lastWord);
      lastWord.push_back(kLineBreak);
      appendUnits(&result, lastWord);
      lastWord.clear();
      // Breaks before this glyph: i is not advanced, and stepping j back presents the same sprite
      // again as the start of the new line.
      --j;
      lookAgain = true;
      wordStart = -1;
      lineStart = -1;
      wordStarted = false;
      lineStarted = false;
    }
  }
  appendUnits(&result, lastWord);
  m_sString.assign(result.begin(), result.end());
  // Inserted breaks and trimmed spaces shift the indices, so the glyphs are built again from the
  // new text, without another layout.
  updateString(true);
}

void CCLabelBMFont::alignLines() {
  const bool vertical = m_fHeight > 0.001f && m_eVerticalAlignment != CCTextAlignmentRight;
  // createFontChars already places lines at the left and the block at the bottom.
  if (m_eAlignment == CCTextAlignmentLeft && !vertical) return;

  const CCSize& size = getContentSize();
  // Sprite positions are unscaled, so the box is divided by the scale: a width of 200 at scale 2
  // leaves 100.
  const float width = m_fWidth > 0.001f ? m_fWidth / getScaleX() : size.width;
  const float height = m_fHeight > 0.001f ? m_fHeight / getScaleY() : size.height;
  float shiftY = 0;
  // A block 40 high in a box of 100 moves up by 60 for the top and by 30 for the centre.
  if (m_eVerticalAlignment == CCTextAlignmentLeft) shiftY = height - size.height;  // top
  if (m_eVerticalAlignment == CCTextAlignmentCenter) shiftY = (height - size.height) * 0.5f;

  int lineNumber = 0;
  int consumed = 0;
  int lineLength = 0;
  // Runs one step past the end so that the last line is handled without a closing break.
  for (size_t at = 0; at <= m_sString.size(); ++at) {
    if (at < m_sString.size() && m_sString[at] != kLineBreak) {
      ++lineLength;
      continue;
    }
    if (lineLength == 0) {
      ++lineNumber;
      continue;
    }
    // Breaks passed plus glyphs passed give the line's first index: in "ab\ncd" the second line
    // starts at 1 + 2 = 3.
    const int firstTag = lineNumber + consumed;
    CCSprite* last = glyphSprite(firstTag + lineLength - 1);
    if (last) {
      // The right edge of the last glyph serves as the line's width. A line of 60 in a width of
      // 100 shifts by 40 to the right or by 20 to the centre.
      const float lineWidth = last->getPosition().x + last->getContentSize().width * 0.5f;
      float shiftX = 0;
      if (m_eAlignment == CCTextAlignmentRight) shiftX = width - lineWidth;
      if (m_eAlignment == CCTextAlignmentCenter) shiftX = (width - lineWidth) * 0.5f;
      if (shiftX != 0 || shiftY != 0) {
        for (int k = 0; k < lineLength; ++k) {
          CCSprite* sprite = glyphSprite(firstTag + k);
          if (sprite) {
            const CCPoint at = sprite->getPosition();
            sprite->setPosition(CCPoint(at.x + shiftX, at.y + shiftY));
          }
        }
      }
    }
    ++lineNumber;
    consumed += lineLength;
    lineLength = 0;
  }
}

}  // namespace crane2d
