/*
 * Checks the TGA reader's channel order, row order, run-length decoding and status codes.
 * tgaHeader and concat build a file in memory; TgaFile writes it to a scratch folder, loads it and
 * destroys the image when the test ends. Decoded pixels come out in RGB order with the bottom row
 * first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "crane2d/support/image_support/TGAlib.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/ScratchFolder.h"

using namespace crane2d;
using namespace testsupport;

namespace {

std::vector<uint8_t> tgaHeader(uint8_t type, int16_t width, int16_t height, uint8_t depth, uint8_t descriptor) {
  // Fields left at zero mean no image id and no colour map, so pixel data follows directly after
  // the 18 bytes.
  std::vector<uint8_t> h(18, 0);
  h[2] = type;
  // Sizes are stored low byte first. A width of -4 is 0xFFFC and becomes 0xFC, 0xFF.
  h[12] = static_cast<uint8_t>(width);
  h[13] = static_cast<uint8_t>(static_cast<uint16_t>(width) >> 8);
  h[14] = static_cast<uint8_t>(height);
  h[15] = static_cast<uint8_t>(static_cast<uint16_t>(height) >> 8);
  h[16] = depth;
  h[17] = descriptor;
  return h;
}

std::vector<uint8_t> concat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class TgaFile {
 public:
  explicit TgaFile(const std::vector<uint8_t>& bytes) {
    writeFile(m_dir.path("t.tga"), bytes);
    m_image = tgaLoad(m_dir.path("t.tga").c_str());
  }
  ~TgaFile() { tgaDestroy(m_image); }
  sImageTGA* operator->() const { return m_image; }
  sImageTGA* get() const { return m_image; }
  std::vector<uint8_t> pixels() const {
    // Starting with size_t keeps the product from being computed in int. Call this only for an
    // image that loaded, since it reads imageData without a check.
    const size_t n = size_t(m_image->width) * m_image->height * (m_image->pixelDepth / 8);
    return std::vector<uint8_t>(m_image->imageData, m_image->imageData + n);
  }

 private:
  ScratchFolder m_dir;
  sImageTGA* m_image = nullptr;
};

}  // namespace

TEST(Tga, TrueColourSwapsToRGBAndKeepsRowOrder) {
  // Two rows of one BGR pixel each: blue then red, bottom-left origin.
  TgaFile tga(concat(tgaHeader(2, 1, 2, 24, 0), {255, 0, 0, 0, 0, 255}));
  ASSERT_NE(tga.get(), nullptr);
  EXPECT_EQ(tga->status, TGA_OK);
  EXPECT_EQ(tga.pixels(), (std::vector<uint8_t>{0, 0, 255, 255, 0, 0}));
}

TEST(Tga, TopLeftOriginRowsAreReversed) {
  // Descriptor bit 0x20 marks a top-left origin. The rows are turned round on loading, and flipped
  // then reads 0.
  TgaFile tga(concat(tgaHeader(2, 1, 3, 24, 0x20), {1, 1, 1, 2, 2, 2, 3, 3, 3}));
  EXPECT_EQ(tga->status, TGA_OK);
  EXPECT_EQ(tga->flipped, 0);
  EXPECT_EQ(tga.pixels(), (std::vector<uint8_t>{3, 3, 3, 2, 2, 2, 1, 1, 1}));
}

TEST(Tga, ThirtyTwoBitAndGrey) {
  // Only the first and third bytes trade places; alpha stays last, and grey pixels are left as
  // they are.
  TgaFile rgba(concat(tgaHeader(2, 1, 1, 32, 0), {10, 20, 30, 40}));
  EXPECT_EQ(rgba.pixels(), (std::vector<uint8_t>{30, 20, 10, 40}));
  TgaFile grey(concat(tgaHeader(3, 2, 1, 8, 0), {7, 9}));
  EXPECT_EQ(grey->status, TGA_OK);
  EXPECT_EQ(grey.pixels(), (std::vector<uint8_t>{7, 9}));
}

TEST(Tga, RunLengthPackets) {
  // One run of four (0x83) then a raw packet of two (0x01).
  TgaFile tga(concat(tgaHeader(10, 6, 1, 24, 0), {0x83, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(tga->status, TGA_OK);
  EXPECT_EQ(tga.pixels(), (std::vector<uint8_t>{3, 2, 1, 3, 2, 1, 3, 2, 1, 3, 2, 1, 6, 5, 4, 9, 8, 7}));
}

TEST(Tga, RunLengthDataEndingEarlyLeavesTheRestZero) {
  // The packet header 0x01 announces two pixels, or six bytes, but five follow. The second pixel
  // is incomplete, so none of it is stored and the status is still TGA_OK.
  TgaFile tga(concat(tgaHeader(10, 4, 1, 24, 0), {0x01, 1, 2, 3, 4, 5}));
  EXPECT_EQ(tga->status, TGA_OK);
  EXPECT_EQ(tga.pixels(), (std::vector<uint8_t>{3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Tga, StatusCodes) {
  // The huge pictures need 32767 * 32767 * 4 = 4294705156 bytes, just under 2^32. The run-length
  // one fails as a memory error, the uncompressed one as a reading error.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int status;
  } cases[] = {
      {"header of 17 bytes", std::vector<uint8_t>(17, 0), TGA_ERROR_MEMORY},
      {"header of 2 bytes", std::vector<uint8_t>(2, 0), TGA_ERROR_MEMORY},
      {"colour-mapped", concat(tgaHeader(1, 1, 1, 8, 0), {0}), TGA_ERROR_INDEXED_COLOR},
      {"compressed grey", concat(tgaHeader(11, 1, 1, 8, 0), {0}), TGA_ERROR_COMPRESSED_FILE},
      {"64 bits per pixel", concat(tgaHeader(2, 1, 1, 64, 0), std::vector<uint8_t>(8)), TGA_ERROR_COMPRESSED_FILE},
      {"pixel data too short", concat(tgaHeader(2, 2, 2, 24, 0), {1, 2, 3}), TGA_ERROR_READING_FILE},
      {"negative width", concat(tgaHeader(2, -4, 2, 24, 0), {1, 2, 3}), TGA_ERROR_COMPRESSED_FILE},
      {"zero height", tgaHeader(2, 4, 0, 24, 0), TGA_ERROR_COMPRESSED_FILE},
      {"huge run-length picture", concat(tgaHeader(10, 32767, 32767, 32, 0), {0x81, 1, 2, 3, 4}), TGA_ERROR_MEMORY},
      {"huge picture, short data", concat(tgaHeader(2, 32767, 32767, 32, 0), {1, 2, 3, 4}), TGA_ERROR_READING_FILE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TgaFile tga(c.bytes);
    // A file that can be opened yields an image carrying the status, even when its header is cut
    // short; null is kept for a missing file.
    ASSERT_NE(tga.get(), nullptr);
    EXPECT_EQ(tga->status, c.status);
  }
}

TEST(Tga, MissingFileGivesNull) {
  EXPECT_EQ(tgaLoad("/nonexistent/file.tga"), nullptr);
  // TgaFile's destructor passes on whatever tgaLoad returned, so null has to be accepted.
  tgaDestroy(nullptr);
}
