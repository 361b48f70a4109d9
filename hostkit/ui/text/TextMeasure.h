#ifndef HOSTKIT_UI_TEXTMEASURE_H
#define HOSTKIT_UI_TEXTMEASURE_H

#include <memory>
#include <string>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/ui/text/Font.h"

namespace hostkit {

enum class TextAlignment { Left, Center, Right };

// Text wraps keeping words whole (a word longer than a line is split) or
// at any character; clipped text keeps each paragraph on one line, cut at
// the edge; truncated text wraps by word and marks text left out with an
// ellipsis at the head, tail or middle of the last line shown.
enum class LineBreak { ByWord, ByCharacter, Clip, TruncateHead, TruncateTail, TruncateMiddle };

// Measures text as it would be laid out: lines break at "\n" and wrap within
// a width. Sizes are in points.
class TextMetric {
 public:
  virtual ~TextMetric() = default;
  // The size of the text wrapped within maxWidth, counting the whole lines
  // that fit within maxHeight (the first at least).
  virtual Size measure(const std::string& utf8, const Font& font, double maxWidth, double maxHeight,
                       LineBreak mode) const = 0;
};

// Every character `advance` points wide, every line `lineHeight` high,
// whatever the font: tests know sizes before they measure.
class FixedAdvanceMetric : public TextMetric {
 public:
  FixedAdvanceMetric(double advance, double lineHeight) : advance_(advance), lineHeight_(lineHeight) {}
  Size measure(const std::string& utf8, const Font& font, double maxWidth, double maxHeight,
               LineBreak mode) const override;

 private:
  double advance_;
  double lineHeight_;
};

// The measurer views and screens use: by default the one the kit draws
// with (Pango and the installed fonts), so measured text is drawn text; or
// a metric a test puts in place. Main thread only.
class TextMeasure {
 public:
  static Size measure(const std::string& utf8, const Font& font, Size constraint,
                      LineBreak mode = LineBreak::ByWord);
  // Null puts back the installed fonts.
  static void setMetric(std::shared_ptr<TextMetric> metric);
  static const TextMetric& metric();
  // Whether the default metric, the one text is drawn with, is in place.
  static bool measuresAsDrawn();
};

}  // namespace hostkit

#endif
