#ifndef HOSTKIT_UI_ATTRIBUTEDLAYOUT_H
#define HOSTKIT_UI_ATTRIBUTEDLAYOUT_H

#include <memory>
#include <vector>

#include "hostkit/ui/text/AttributedLabel.h"
#include "hostkit/ui/text/TextLayout.h"

namespace hostkit {

// An attributed text laid out paragraph by paragraph ("\n" ends one), each
// with its runs, indents and line spacing, paragraphs `paragraphSpacing`
// apart. Only the paragraphs that start within `maxHeight` are kept.
class AttributedLayout {
 public:
  AttributedLayout(const AttributedString& text, double width, double maxHeight);

  // The widest line (indents included) and the height of the kept text.
  Size size() const { return size_; }
  void draw(cairo_t* cairo, Point origin) const;

 private:
  struct Paragraph {
    std::unique_ptr<TextLayout> layout;  // null for an empty paragraph
    Point origin;
  };
  std::vector<Paragraph> paragraphs_;
  Color color_;
  Size size_;
};

}  // namespace hostkit

#endif
