#ifndef HOSTKIT_MEDIA_TEXTFONT_H
#define HOSTKIT_MEDIA_TEXTFONT_H

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostkit/media/FontLibrary.h"

namespace hostkit {

enum class TextAlign { Left, Center, Right };

struct TextExtent {
  int64_t width = 0;
  int64_t height = 0;
};

// A face at one pixel size, with the library's fallback faces for characters
// it lacks. Measures and draws UTF-8 text: lines break at "\n" and wrap at
// spaces (or between Chinese characters; a word wider than the line breaks
// between letters). Main thread only.
class TextFont {
 public:
  // Null when the face cannot be opened or the size is not positive.
  static std::unique_ptr<TextFont> open(const FontFace& face, int pixelSize);
  ~TextFont();
  TextFont(const TextFont&) = delete;
  TextFont& operator=(const TextFont&) = delete;

  // Size of the text wrapped to maxWidth, counting the whole lines that fit
  // in maxHeight (the first line at least); rounded up to whole pixels.
  TextExtent measure(const std::string& text, int64_t maxWidth, int64_t maxHeight) const;

  // Draws the text in opaque white over a premultiplied RGBA canvas: lines
  // wrapped to boxWidth and aligned within it, the first line's top at y;
  // everything outside the canvas is clipped.
  void draw(const std::string& text, uint8_t* rgba, int canvasWidth, int canvasHeight, int x, int y,
            int boxWidth, TextAlign align) const;

 private:
  struct Slot;
  struct Glyph {
    size_t slot;
    unsigned index;
  };
  explicit TextFont(std::vector<std::unique_ptr<Slot>> slots);
  Glyph glyphFor(char32_t character) const;
  // The lines of `text` wrapped to maxWidth pixels.
  std::vector<std::u32string> wrap(const std::string& text, int64_t maxWidth) const;
  // Width in whole pixels (rounded up) of one line.
  int64_t lineWidth(const std::u32string& line) const;
  int64_t advance26_6(char32_t character) const;
  void wrapParagraph(const std::u32string& paragraph, int64_t maxWidth26_6,
                     std::vector<std::u32string>& lines) const;

  std::vector<std::unique_ptr<Slot>> slots_;  // the chosen face first
  int lineHeight_ = 0;
  int ascender_ = 0;
  mutable std::map<char32_t, int64_t> advances_;
};

}  // namespace hostkit

#endif
