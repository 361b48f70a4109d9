#include "hostkit/ui/text/ShownText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hostkit {
namespace {

// Bounds of any face at a size: no line is lower than this share of the
// size, no character that moves the pen narrower (hair spaces are 0.1 em).
constexpr double kLowestLine = 0.8;
constexpr double kNarrowestAdvance = 0.05;
// A room too big to count in (an unbounded one) keeps the text whole.
constexpr double kCountable = 1e6;

bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// How many whole units of `unit` fit in `extent`, at least one.
size_t unitsIn(double extent, double unit) { return static_cast<size_t>(std::max(1.0, std::ceil(extent / unit))); }

}  // namespace

std::string textThatCanShow(const std::string& utf8, const Font& font, Size room) {
  const double size = std::max(font.size, 1.0);
  if (!(room.width < kCountable && room.height < kCountable)) return utf8;
  const size_t lines = unitsIn(std::max(room.height, 0.0), size * kLowestLine);
  const size_t perParagraph = lines * unitsIn(std::max(room.width, 0.0), size * kNarrowestAdvance);

  std::string shown;
  const char* text = utf8.data();
  const size_t length = utf8.size();
  size_t at = 0;
  bool whole = true;
  for (size_t paragraph = 0; paragraph < lines && at < length; ++paragraph) {
    const void* found = std::memchr(text + at, '\n', length - at);
    const size_t end = found ? static_cast<size_t>(static_cast<const char*>(found) - text) : length;
    // Up to the character that would be one too many.
    size_t cut = at;
    for (size_t characters = 0; cut < end; ++cut) {
      if (startsCharacter(text[cut]) && ++characters > perParagraph) break;
    }
    whole = whole && cut == end;
    if (paragraph > 0) shown += '\n';
    shown.append(text + at, cut - at);
    at = end + 1;
  }
  return whole && at >= length ? utf8 : shown;
}

}  // namespace hostkit
