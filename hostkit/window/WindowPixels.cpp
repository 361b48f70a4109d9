#include "hostkit/window/WindowPixels.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hostkit {
namespace {

// One frame row as is: red and blue trade places, alpha goes.
void convertRow(const std::uint8_t* rgba, int width, std::uint32_t* words) {
  for (int x = 0; x < width; ++x) {
    const std::uint8_t* p = rgba + static_cast<std::size_t>(x) * 4;
    words[x] = static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
  }
}

// One window row from `factor` frame rows, each word the rounded mean of its
// block. `kFactor` fixes the usual halving at compile time, where the mean's
// division is a shift; 0 takes `anyFactor`.
template <int kFactor>
void shrinkRow(const std::uint8_t* rgba, std::size_t stride, int anyFactor, int width, std::uint32_t* words) {
  const int factor = kFactor ? kFactor : anyFactor;
  const unsigned count = static_cast<unsigned>(factor * factor);
  for (int x = 0; x < width; ++x) {
    unsigned red = count / 2, green = count / 2, blue = count / 2;
    for (int dy = 0; dy < factor; ++dy) {
      const std::uint8_t* p = rgba + dy * stride + static_cast<std::size_t>(x) * factor * 4;
      for (int dx = 0; dx < factor; ++dx, p += 4) {
        red += p[0];
        green += p[1];
        blue += p[2];
      }
    }
    words[x] = (red / count) << 16 | (green / count) << 8 | blue / count;
  }
}

#if defined(__SSE2__)
// The usual halving four words at a time, with the same rounded means as
// shrinkRow<2>: channels summed in 16 bits, 2 added, shifted by 2. Returns
// how many words it wrote; the rest of the row is left to shrinkRow.
int halveRowVector(const std::uint8_t* rgba, std::size_t stride, int width, std::uint32_t* words) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i two = _mm_set1_epi16(2);
  const __m128i lowByte = _mm_set1_epi32(0xff);
  const __m128i greenByte = _mm_set1_epi32(0xff00);
  int x = 0;
  for (; x + 4 <= width; x += 4) {
    const std::uint8_t* top = rgba + static_cast<std::size_t>(x) * 8;
    const std::uint8_t* bottom = top + stride;
    __m128i sums[4];  // each: two frame pixels' channels, both rows added
    for (int half = 0; half < 2; ++half) {
      const __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + half * 16));
      const __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + half * 16));
      sums[half * 2] = _mm_add_epi16(_mm_unpacklo_epi8(upper, zero), _mm_unpacklo_epi8(lower, zero));
      sums[half * 2 + 1] = _mm_add_epi16(_mm_unpackhi_epi8(upper, zero), _mm_unpackhi_epi8(lower, zero));
    }
    // Each word's block: the even pixel's sums beside the odd one's.
    __m128i first = _mm_add_epi16(_mm_unpacklo_epi64(sums[0], sums[1]), _mm_unpackhi_epi64(sums[0], sums[1]));
    __m128i second = _mm_add_epi16(_mm_unpacklo_epi64(sums[2], sums[3]), _mm_unpackhi_epi64(sums[2], sums[3]));
    first = _mm_srli_epi16(_mm_add_epi16(first, two), 2);
    second = _mm_srli_epi16(_mm_add_epi16(second, two), 2);
    const __m128i means = _mm_packus_epi16(first, second);  // four RGBA pixels
    const __m128i red = _mm_slli_epi32(_mm_and_si128(means, lowByte), 16);
    const __m128i blue = _mm_and_si128(_mm_srli_epi32(means, 16), lowByte);
    const __m128i green = _mm_and_si128(means, greenByte);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(words + x), _mm_or_si128(_mm_or_si128(red, green), blue));
  }
  return x;
}
#else
int halveRowVector(const std::uint8_t*, std::size_t, int, std::uint32_t*) { return 0; }
#endif

}  // namespace

int wholeShrink(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0 || frameWidth % windowWidth != 0) return 0;
  const int factor = frameWidth / windowWidth;
  return factor >= 1 && frameHeight == windowHeight * factor ? factor : 0;
}

void shrinkToWindowWords(const Frame& frame, int factor, std::uint32_t* words, int pitch) {
  if (factor < 1) return;
  const std::size_t stride = static_cast<std::size_t>(frame.width) * 4;
  const int width = frame.width / factor, height = frame.height / factor;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* rows = frame.rgba.data() + static_cast<std::size_t>(y) * factor * stride;
    std::uint32_t* row =
        reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(words) + static_cast<std::size_t>(y) * pitch);
    if (factor == 1) {
      convertRow(rows, width, row);
    } else if (factor == 2) {
      const int done = halveRowVector(rows, stride, width, row);
      shrinkRow<2>(rows + static_cast<std::size_t>(done) * 8, stride, factor, width - done, row + done);
    } else {
      shrinkRow<0>(rows, stride, factor, width, row);
    }
  }
}

}  // namespace hostkit
