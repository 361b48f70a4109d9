/*
 * Checks three small helpers against fixed tables: the base64 decoder, rounding up to a power of
 * two, and turning an affine transform into an OpenGL matrix. The base64 tests go through decode,
 * which copies the decoder's buffer into a Decoded value and frees it, so the tests own no memory.
 * No state is shared between the tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "crane2d/support/TransformUtils.h"
#include "crane2d/support/base64.h"
#include "crane2d/support/ccUtils.h"

using namespace crane2d;

namespace {

struct Decoded {
  int length;
  std::string bytes;
  bool failed;
};

Decoded decode(std::string text) {
  // Starts non-null, so a null afterwards must come from the decoder; that is what failed records.
  unsigned char* out = reinterpret_cast<unsigned char*>(0x1);
  const int length =
      base64Decode(reinterpret_cast<unsigned char*>(text.data()), static_cast<unsigned int>(text.size()), &out);
  Decoded result{length, "", out == nullptr};
  if (out != nullptr) result.bytes.assign(reinterpret_cast<char*>(out), length);
  delete[] out;
  return result;
}

}  // namespace

TEST(Base64, PaddingAndPendingCharacters) {
  struct Case {
    const char* text;
    int length;
    const char* bytes;
    bool failed;
  } cases[] = {
      {"QUJDREU=", 5, "ABCDE", false},      // one "=" after seven characters
      {"QUJDRA==", 4, "ABCD", false},       // two "=" after six
      {"QUJDREVG", 6, "ABCDEF", false},
      {"QUJDRE", 3, "ABC", false},          // two pending characters dropped, no error
      {"QUJDR", 3, "ABC", false},
      {"Q=", 0, "", true},                  // one pending character before "=" is an error
      {"", 0, "", false},
      {"QUJD\nRE\r\nVG", 6, "ABCDEF", false},  // line breaks are skipped
      {" Q U J D ", 3, "ABC", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Decoded d = decode(c.text);
    EXPECT_EQ(d.length, c.length);
    EXPECT_EQ(d.failed, c.failed);
    if (!c.failed) {
      EXPECT_EQ(d.bytes, std::string(c.bytes));
    }
  }
}

TEST(Base64, AZeroByteIsSkippedLikeALineBreak) {
  // The length 9 is given because a plain C string would end at the embedded zero, after four
  // characters.
  const Decoded d = decode(std::string("QUJD\0REVG", 9));
  EXPECT_EQ(d.bytes, "ABCDEF");
  EXPECT_FALSE(d.failed);
}

TEST(Base64, LongTextFitsItsBuffer) {
  // 3 MiB of "A": the buffer size must not lose bytes to float rounding.
  std::string text(4 * 1024 * 1024 + 3, 'B');
  const Decoded d = decode(text);
  // The first 4,194,304 characters form 1,048,576 groups of three bytes each; the three characters
  // left over add nothing.
  EXPECT_EQ(d.length, 3 * 1024 * 1024);
  EXPECT_FALSE(d.failed);
}

TEST(NextPOT, Table) {
  // An exact power stays as it is, and so does zero. The last two rows need a 64-bit unsigned
  // long.
  const unsigned long cases[][2] = {{0, 0},      {1, 1},        {2, 2},          {3, 4},
                                    {33, 64},    {64, 64},      {65, 128},       {1000, 1024},
                                    {4096, 4096}, {0x80000001ul, 0x100000000ul}, {0x100000000ul, 0x100000000ul}};
  for (const auto& c : cases) EXPECT_EQ(ccNextPOT(c[0]), c[1]) << c[0];
}

TEST(AffineToGL, ColumnMajorMatrix) {
  const CCAffineTransform t = CCAffineTransformMake(1, 2, 3, 4, 5, 6);
  GLfloat m[16];
  CGAffineToGL(&t, m);
  // The translation 5, 6 lands at indices 12 and 13, in the fourth column.
  const GLfloat expected[16] = {1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], expected[i]) << i;
}
