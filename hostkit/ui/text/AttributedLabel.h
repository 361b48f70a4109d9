#ifndef HOSTKIT_UI_ATTRIBUTEDLABEL_H
#define HOSTKIT_UI_ATTRIBUTEDLABEL_H

#include <optional>
#include <string>
#include <vector>

#include "hostkit/ui/text/Font.h"
#include "hostkit/ui/views/View.h"

namespace hostkit {

// A span of an attributed text, in UTF-8 bytes.
struct TextRange {
  size_t location = 0;
  size_t length = 0;
  size_t end() const { return location + length; }
  bool operator==(const TextRange& o) const { return location == o.location && length == o.length; }
};

// Spacing and indents in points. Lines of a paragraph ("\n" ends one) are
// `lineSpacing` apart, paragraphs `paragraphSpacing` apart. A positive tail
// indent is the line's right end measured from the left edge; zero or
// negative counts back from the right edge.
struct ParagraphStyle {
  double lineSpacing = 0;
  double paragraphSpacing = 0;
  double firstLineHeadIndent = 0;
  double headIndent = 0;
  double tailIndent = 0;
};

// Text with runs of font and colour and one paragraph style for all of it.
class AttributedString {
 public:
  struct Run {
    TextRange range;
    Font font;
    Color color;
  };

  AttributedString() = default;
  AttributedString(std::string text, const Font& font, const Color& color);

  const std::string& string() const { return text_; }
  // Runs cover the text in order, without gaps.
  const std::vector<Run>& runs() const { return runs_; }
  const Font& baseFont() const { return font_; }
  const Color& baseColor() const { return color_; }
  // Gives the range the font and/or colour; a range past the text is cut
  // at its end and kept on whole characters.
  void addAttributes(TextRange range, const std::optional<Font>& font, const std::optional<Color>& color);
  // The first occurrence of `part`, or nothing.
  std::optional<TextRange> rangeOf(const std::string& part) const;
  const ParagraphStyle& paragraphStyle() const { return style_; }
  void setParagraphStyle(const ParagraphStyle& style) { style_ = style; }

  // The size the text takes wrapped within constraint.width, no higher than
  // constraint.height, as the label draws it. Under a test's metric a
  // paragraph is measured in the font its first character has.
  Size boundingSize(Size constraint) const;

 private:
  size_t boundary(size_t offset) const;
  const Font& fontAt(size_t offset) const;

  std::string text_;
  Font font_;
  Color color_{0, 0, 0, 1};
  std::vector<Run> runs_;
  ParagraphStyle style_;
};

// A label showing an attributed text on as many lines as it needs.
class AttributedLabel : public View {
 public:
  using View::View;
  std::string className() const override { return "AttributedLabel"; }
  std::string displayedText() const override { return text_.string(); }
  void drawContent(Canvas& canvas) const override;
  const AttributedString& attributedText() const { return text_; }
  void setAttributedText(const AttributedString& text);

 private:
  AttributedString text_;
};

// Test driver: what a reader of the label sees.
class AttributedTextDriver {
 public:
  static std::string text(const AttributedLabel& label) { return label.attributedText().string(); }
  // The texts of the stretches whose font or colour differ from the base
  // ones, adjacent runs joined, in order.
  static std::vector<std::string> emphasised(const AttributedLabel& label);
  static std::vector<TextRange> emphasisedRanges(const AttributedString& text);
};

}  // namespace hostkit

#endif
