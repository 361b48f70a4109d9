/*
 * Turns UTF-8 text into wrapped lines, then measures them or blends them into an RGBA canvas
 * through FreeType. Measuring and drawing share one path: decode, split at newlines, wrap by glyph
 * advances, so both see the same lines. Faces come from a process-wide cache and are shared
 * between fonts, while each font owns a size object per face. A face has one active size at a
 * time, so a slot must be activated before a glyph is loaded from it. Advances stay in 26.6 fixed
 * point, 64 units to the pixel, until a whole line is summed.
 */
#include "hostkit/media/TextFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <algorithm>
#include <limits>

namespace hostkit {
namespace {

// Faces stay open for the life of the process; each TextFont has its own size
// objects on them.
class FaceCache {
 public:
  static FaceCache& shared() {
    static FaceCache cache;
    return cache;
  }
  // Returns a face the cache owns; callers must not close it. Null means it cannot be used.
  FT_Face face(const FontFace& which) {
    auto found = faces_.find(which);
    if (found != faces_.end()) return found->second;
    FT_Face face = nullptr;
    if (library_ == nullptr ||
        FT_New_Face(library_, which.file.c_str(), which.index, &face) != 0 ||
        !FT_IS_SCALABLE(face)) {
      // Opened but not scalable: closed again, since it would not be kept.
      if (face != nullptr) FT_Done_Face(face);
      face = nullptr;
    }
    // Failures are stored as null too, so a bad file is tried only once.
    faces_[which] = face;
    return face;
  }

 private:
  FaceCache() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  // Faces must go before the library that made them.
  ~FaceCache() {
    for (auto& entry : faces_)
      if (entry.second != nullptr) FT_Done_Face(entry.second);
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }
  FT_Library library_ = nullptr;
  std::map<FontFace, FT_Face> faces_;
};

// Pixel widths from here up count as unlimited; below it, multiplying by 64 cannot overflow
// int64_t.
constexpr int64_t kUnlimited = std::numeric_limits<int64_t>::max() / 128;

// Rounds 26.6 units up to whole pixels: 64 gives 1, 65 gives (65 + 63) >> 6 = 2.
int64_t ceilPixels(int64_t value26_6) { return (value26_6 + 63) >> 6; }

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Chinese, Japanese and Korean text may break between any two characters.
bool isIdeographic(char32_t c) {
  // The first range also holds the wide space 0x3000, so wrapParagraph tests isSpace first.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Never returns an empty list: empty text is one empty paragraph, and a trailing newline adds
// another. Dropping "\r" makes "\r\n" a single break.
std::vector<std::u32string> splitParagraphs(const std::u32string& text) {
  std::vector<std::u32string> paragraphs(1);
  for (char32_t c : text) {
    if (c == U'\n')
      paragraphs.emplace_back();
    else if (c != U'\r')
      paragraphs.back().push_back(c);
  }
  return paragraphs;
}

// Puts premultiplied white over the pixel, so all four channels take the same sum. Adding 127
// rounds to nearest: coverage 128 over 255 gives 128 + 32512 / 255 = 255, and the result cannot
// pass 255.
void blendCoverage(uint8_t* pixel, unsigned coverage) {
  for (int c = 0; c < 4; ++c)
    pixel[c] = static_cast<uint8_t>(coverage + (pixel[c] * (255 - coverage) + 127) / 255);
}

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned char lead = bytes[i];
    // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that cannot
    // start a character.
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    char32_t cp = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
    bool ok = extra >= 0 && i + extra < n;
    for (int k = 1; ok && k <= extra; ++k) {
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      if ((bytes[i + k] & 0xC0) != 0x80) ok = false;
      else cp = (cp << 6) | (bytes[i + k] & 0x3F);
    }
    if (ok && (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips just the one byte, so a valid character right after a broken sequence is still read.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

}  // namespace

// One face of the font with the size object this font owns on it; the face itself belongs to
// FaceCache.
struct TextFont::Slot {
  FT_Face face = nullptr;
  FT_Size size = nullptr;
  ~Slot() {
    if (size != nullptr) FT_Done_Size(size);
  }
  // Other fonts may have left their own size active on the shared face, so this comes before each
  // glyph load.
  bool activate() const { return FT_Activate_Size(size) == 0; }
};

std::unique_ptr<TextFont> TextFont::open(const FontFace& face, int pixelSize) {
  if (pixelSize <= 0) return nullptr;
  std::vector<FontFace> faces{face};
  // The chosen face is already first and is not tried twice.
  for (const FontFace& fallback : FontLibrary::shared().fallbackFaces())
    if (!(fallback == face)) faces.push_back(fallback);

  std::vector<std::unique_ptr<Slot>> slots;
  for (const FontFace& which : faces) {
    FT_Face ftFace = FaceCache::shared().face(which);
    if (ftFace == nullptr) {
      if (slots.empty()) return nullptr;  // the chosen face itself is unusable
      continue;
    }
    auto slot = std::make_unique<Slot>();
    slot->face = ftFace;
    // The new size must be active before the pixel size is set, because FreeType applies that to
    // the face's active size. Width 0 means the same as the height.
    if (FT_New_Size(ftFace, &slot->size) != 0 || !slot->activate() ||
        FT_Set_Pixel_Sizes(ftFace, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
      // slots is empty only while the chosen face is being handled, so its failure ends the call
      // and a fallback's is skipped. Slot 0 is therefore the chosen face.
      if (slots.empty()) return nullptr;
      continue;
    }
    slots.push_back(std::move(slot));
  }
  return std::unique_ptr<TextFont>(new TextFont(std::move(slots)));
}

TextFont::TextFont(std::vector<std::unique_ptr<Slot>> slots) : slots_(std::move(slots)) {
  // Needs at least one slot, which open() ensures. Line metrics come from the chosen face alone,
  // so fallback glyphs do not change the spacing.
  const FT_Size_Metrics& metrics = slots_.front()->size->metrics;
  lineHeight_ = static_cast<int>(ceilPixels(metrics.height));
  ascender_ = static_cast<int>(ceilPixels(metrics.ascender));
}

TextFont::~TextFont() = default;

TextFont::Glyph TextFont::glyphFor(char32_t character) const {
  for (size_t i = 0; i < slots_.size(); ++i) {
    // FreeType returns index 0 for a character the face lacks, so the first slot that has it wins.
    const unsigned index = FT_Get_Char_Index(slots_[i]->face, character);
    if (index != 0) return Glyph{i, index};
  }
  return Glyph{0, 0};  // the chosen face's missing-glyph box
}

int64_t TextFont::advance26_6(char32_t character) const {
  auto cached = advances_.find(character);
  if (cached != advances_.end()) return cached->second;
  const Glyph glyph = glyphFor(character);
  const Slot& slot = *slots_[glyph.slot];
  int64_t advance = 0;
  if (slot.activate() && FT_Load_Glyph(slot.face, glyph.index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0)
    advance = slot.face->glyph->advance.x;
  // A glyph that fails to load is cached as 0, which matches draw(), where such a glyph does not
  // move the pen.
  advances_[character] = advance;
  return advance;
}

int64_t TextFont::lineWidth(const std::u32string& line) const {
  int64_t width = 0;
  for (char32_t c : line) width += advance26_6(c);
  // Rounds once for the whole line; rounding each glyph would add up the error.
  return ceilPixels(width);
}

void TextFont::wrapParagraph(const std::u32string& text, int64_t maxWidth,
                             std::vector<std::u32string>& lines) const {
  const size_t n = text.size();
  size_t start = 0;
  // Runs at least once, so an empty paragraph still yields an empty line.
  do {
    int64_t width = 0;
    // The latest place the line may be cut: just after a space or just before an ideographic
    // character.
    size_t breakAt = std::u32string::npos;
    size_t i = start;
    for (; i < n; ++i) {
      const char32_t c = text[i];
      const int64_t advance = advance26_6(c);
      if (isSpace(c)) {  // spaces hang past the edge and never force a break
        width += advance;
        breakAt = i + 1;
        continue;
      }
      if (isIdeographic(c) && i > start) breakAt = i;
      // The i > start test puts at least one character on each line, so the loop advances even
      // when maxWidth is 0.
      if (i > start && width + advance > maxWidth) break;
      width += advance;
    }
    if (i == n) {
      lines.push_back(text.substr(start));
      return;
    }
    // Without a break place the word is cut at i. With 10-pixel letters and spaces and a 35-pixel
    // limit, "ab cd" overflows at "c" (2560 > 2240 units) with breakAt 3, giving "ab" and then
    // "cd".
    const size_t end = (breakAt != std::u32string::npos && breakAt > start) ? breakAt : i;
    size_t trimmed = end;
    while (trimmed > start && isSpace(text[trimmed - 1])) --trimmed;
    lines.push_back(text.substr(start, trimmed - start));
    // Spaces around the cut belong to neither line.
    start = end;
    while (start < n && isSpace(text[start])) ++start;
  } while (start < n);
}

std::vector<std::u32string> TextFont::wrap(const std::string& text, int64_t maxWidth) const {
  // Converts pixels to 26.6 units; a negative width counts as 0, which leaves one character to a
  // line unless spaces hang.
  const int64_t limit = maxWidth >= kUnlimited ? kUnlimited * 64 : std::max<int64_t>(maxWidth, 0) * 64;
  std::vector<std::u32string> lines;
  for (const std::u32string& paragraph : splitParagraphs(decodeUtf8(text)))
    wrapParagraph(paragraph, limit, lines);
  return lines;
}

TextExtent TextFont::measure(const std::string& text, int64_t maxWidth, int64_t maxHeight) const {
  const std::vector<std::u32string> lines = wrap(text, maxWidth);
  // The first line always counts, even when the box is lower than it.
  const int64_t fitting = lineHeight_ > 0 ? std::max<int64_t>(maxHeight / lineHeight_, 1) : 1;
  // With 20-pixel lines and maxHeight 50, two lines count and the height is 40.
  const size_t counted = static_cast<size_t>(std::min<int64_t>(fitting, static_cast<int64_t>(lines.size())));
  TextExtent extent;
  for (size_t i = 0; i < counted; ++i) extent.width = std::max(extent.width, lineWidth(lines[i]));
  extent.height = static_cast<int64_t>(counted) * lineHeight_;
  return extent;
}

void TextFont::draw(const std::string& text, uint8_t* rgba, int canvasWidth, int canvasHeight, int x,
                    int y, int boxWidth, TextAlign align) const {
  const std::vector<std::u32string> lines = wrap(text, boxWidth);
  int64_t top = y;
  for (const std::u32string& line : lines) {
    // Later lines start lower still, so none of them needs drawing.
    if (top >= canvasHeight) break;
    const int64_t width = lineWidth(line);
    int64_t pen = x;  // 26.6 below
    // A 40-pixel line centred in a 100-pixel box starts 30 pixels in. A line wider than the box
    // gives a negative offset and starts left of x.
    if (align == TextAlign::Center) pen += (boxWidth - width) / 2;
    if (align == TextAlign::Right) pen += boxWidth - width;
    pen *= 64;
    const int64_t baseline = top + ascender_;
    for (char32_t c : line) {
      const Glyph glyph = glyphFor(c);
      const Slot& slot = *slots_[glyph.slot];
      if (!slot.activate() ||
          FT_Load_Glyph(slot.face, glyph.index, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0)
        continue;
      const FT_GlyphSlot rendered = slot.face->glyph;
      const FT_Bitmap& bitmap = rendered->bitmap;
      // Other bitmap formats are not drawn, but the pen still moves on below.
      if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
        const int64_t left = (pen >> 6) + rendered->bitmap_left;
        // bitmap_top counts upwards from the baseline, while canvas rows count downwards.
        const int64_t row0 = baseline - rendered->bitmap_top;
        for (unsigned r = 0; r < bitmap.rows; ++r) {
          const int64_t py = row0 + r;
          if (py < 0 || py >= canvasHeight) continue;
          // Rows are pitch bytes apart, which can differ from the bitmap's width.
          const unsigned char* source = bitmap.buffer + static_cast<int64_t>(r) * bitmap.pitch;
          for (unsigned col = 0; col < bitmap.width; ++col) {
            const int64_t px = left + col;
            if (px < 0 || px >= canvasWidth || source[col] == 0) continue;
            blendCoverage(rgba + (py * canvasWidth + px) * 4, source[col]);
          }
        }
      }
      pen += rendered->advance.x;
    }
    top += lineHeight_;
  }
}

}  // namespace hostkit
