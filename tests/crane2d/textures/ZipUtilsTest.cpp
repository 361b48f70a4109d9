/*
 * Checks inflation of zlib and gzip data in memory, and of CCZ and gzip files on disk, with intact
 * and damaged input. The two families differ in ways a caller must respect: the memory calls
 * return buffers for delete[] and report failure as 0, while the file calls return buffers for
 * std::free and report failure as -1. Most input is noise from a fixed seed, so each run sees the
 * same bytes.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "crane2d/support/zip_support/ZipUtils.h"
#include "tests/crane2d/textures/ZipTestData.h"
#include "tests/support/hostkit/Compression.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/ScratchFolder.h"

using crane2d::ZipUtils;
using namespace testsupport;

namespace {

// Takes the input by value because the call wants a non-const pointer. A null buffer gives an
// empty result, so a failed call cannot match the expected bytes.
std::vector<uint8_t> inflateAll(std::vector<uint8_t> input, unsigned int hint, int* length) {
  unsigned char* out = nullptr;
  *length = ZipUtils::ccInflateMemoryWithHint(input.data(), static_cast<unsigned int>(input.size()), &out, hint);
  std::vector<uint8_t> result;
  if (out != nullptr) result.assign(out, out + *length);
  delete[] out;
  return result;
}

}  // namespace

TEST(ZipMemory, ZlibAndGzipStreamsInflateThroughTheSameCall) {
  const std::vector<uint8_t> plain = noisyBytes(5000, 1);
  for (const auto& compressed : {deflated(plain), gzipped(plain)}) {
    int length = 0;
    // Growing from 1024 by doubling takes three steps to hold 5000 bytes: 2048, 4096, 8192.
    EXPECT_EQ(inflateAll(compressed, 1024, &length), plain);
    EXPECT_EQ(length, 5000);
  }
}

TEST(ZipMemory, GrowsPastTheHintKeepingEveryByte) {
  // 100 KiB from a 1 KiB hint: the buffer doubles seven times.
  const std::vector<uint8_t> plain = noisyBytes(100 * 1024, 2);
  // A hint of 0 cannot grow by doubling, so it needs its own handling; the last hint is exactly
  // the final size.
  for (unsigned int hint : {1024u, 1u, 0u, 100u * 1024u}) {
    int length = 0;
    EXPECT_EQ(inflateAll(deflated(plain), hint, &length), plain) << "hint " << hint;
  }
}

TEST(ZipMemory, DefaultHintForm) {
  std::vector<uint8_t> compressed = deflated(noisyBytes(300 * 1024, 3));
  unsigned char* out = nullptr;
  EXPECT_EQ(ZipUtils::ccInflateMemory(compressed.data(), static_cast<unsigned int>(compressed.size()), &out),
            300 * 1024);
  delete[] out;
}

TEST(ZipMemory, DamagedStreamsFailWithNoBuffer) {
  const std::vector<uint8_t> plain = noisyBytes(4000, 4);
  std::vector<uint8_t> truncated = deflated(plain);
  truncated.resize(truncated.size() / 2);
  std::vector<uint8_t> badChecksum = deflated(plain);
  // The stream ends with its Adler-32 checksum, so the compressed data itself stays intact and
  // only the final check can fail.
  badChecksum.back() ^= 0xFF;
  std::vector<uint8_t> gzipBadLength = gzipped(plain);
  // The last four bytes hold the length, low byte first; flipping the lowest bit turns 4000 into
  // 4001.
  gzipBadLength[gzipBadLength.size() - 4] ^= 0x01;  // ISIZE no longer matches
  const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'};

  for (const auto& input : {truncated, badChecksum, gzipBadLength, garbage}) {
    std::vector<uint8_t> copy = input;
    // The non-null start value proves that the call itself clears the pointer on failure. It is
    // set again before the second call, as the first has overwritten it.
    unsigned char* out = reinterpret_cast<unsigned char*>(0x1);
    EXPECT_EQ(ZipUtils::ccInflateMemoryWithHint(copy.data(), static_cast<unsigned int>(copy.size()), &out, 256), 0);
    EXPECT_EQ(out, nullptr);
    out = reinterpret_cast<unsigned char*>(0x1);
    EXPECT_EQ(ZipUtils::ccInflateMemory(copy.data(), static_cast<unsigned int>(copy.size()), &out), 0);
    EXPECT_EQ(out, nullptr);
  }
}

TEST(ZipMemory, WorkerReportsTheZlibCode) {
  std::vector<uint8_t> truncated = deflated(noisyBytes(4000, 5));
  truncated.resize(100);
  unsigned char* out = nullptr;
  unsigned int length = 0;
  // This overload returns the zlib code and passes the length out separately. Z_BUF_ERROR means
  // the input ran out before the end of the stream.
  EXPECT_EQ(ZipUtils::ccInflateMemoryWithHint(truncated.data(), 100, &out, &length, 64), Z_BUF_ERROR);
  // Works whether a partial buffer or null was left, since delete[] on null does nothing.
  delete[] out;
}

struct CCZCase {
  const char* name;
  uint16_t compression;
  uint16_t version;
  int lengthDelta;  // declared length minus the real one
  const char* signature;
  bool loads;
};

TEST(ZipCCZ, HeaderAndLengthRules) {
  const CCZCase cases[] = {
      {"version 0", 0, 0, 0, "CCZ!", true},
      {"version 2", 0, 2, 0, "CCZ!", true},
      {"version 3", 0, 3, 0, "CCZ!", false},
      {"compression 1", 1, 2, 0, "CCZ!", false},
      {"wrong signature", 0, 2, 0, "CCZ?", false},
      {"declared shorter than the data", 0, 2, -10, "CCZ!", false},
      {"declared longer than the data", 0, 2, 10, "CCZ!", false},
      {"declared beyond any deflate ratio", 0, 2, 0x7FFFFFF0, "CCZ!", false},
  };
  ScratchFolder dir;
  const std::vector<uint8_t> plain = noisyBytes(3000, 6);
  for (const CCZCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The sum is made in uint32_t, so a delta of -10 wraps to 2990. The largest delta gives
    // 2147486632, which no longer fits a signed int.
    std::vector<uint8_t> file =
        cczFile(plain, c.compression, c.version, static_cast<uint32_t>(3000) + static_cast<uint32_t>(c.lengthDelta));
    // Replaces the signature cczFile wrote, which is how the wrong-signature case is made.
    std::memcpy(file.data(), c.signature, 4);
    writeFile(dir.path("t.ccz"), file);
    unsigned char* sentinel = reinterpret_cast<unsigned char*>(0x1);
    unsigned char* out = sentinel;
    const int length = ZipUtils::ccInflateCCZFile(dir.path("t.ccz").c_str(), &out);
    if (c.loads) {
      ASSERT_EQ(length, 3000);
      EXPECT_EQ(std::vector<uint8_t>(out, out + length), plain);
      std::free(out);
    } else {
      EXPECT_EQ(length, -1);
      // On failure the pointer may be untouched or null, so callers must go by the -1.
      EXPECT_TRUE(out == sentinel || out == nullptr);
    }
  }
}

TEST(ZipCCZ, MissingAndShortFilesFail) {
  ScratchFolder dir;
  // Six bytes with the right signature are still less than the 16-byte header.
  writeFile(dir.path("short.ccz"), std::vector<uint8_t>{'C', 'C', 'Z', '!', 0, 0});
  unsigned char* out = nullptr;
  EXPECT_EQ(ZipUtils::ccInflateCCZFile(dir.path("short.ccz").c_str(), &out), -1);
  EXPECT_EQ(ZipUtils::ccInflateCCZFile(dir.path("missing.ccz").c_str(), &out), -1);
  EXPECT_EQ(out, nullptr);
}

TEST(ZipGZipFile, ReadsExactChunkMultiplesAndLargerFiles) {
  ScratchFolder dir;
  // 512 KiB fills the first read exactly; 2 MiB needs three growths.
  for (size_t size : {size_t(512 * 1024), size_t(2 * 1024 * 1024 + 7), size_t(10)}) {
    const std::vector<uint8_t> plain = noisyBytes(size, 7);
    writeFile(dir.path("t.gz"), gzipped(plain));
    unsigned char* out = nullptr;
    const int length = ZipUtils::ccInflateGZipFile(dir.path("t.gz").c_str(), &out);
    // Has to stop the test on a mismatch, because the comparison below reads size bytes from the
    // buffer.
    ASSERT_EQ(length, static_cast<int>(size));
    EXPECT_EQ(std::memcmp(out, plain.data(), size), 0);
    std::free(out);
  }
}

TEST(ZipGZipFile, DamagedOrMismatchedFilesFail) {
  ScratchFolder dir;
  const std::vector<uint8_t> plain = noisyBytes(20000, 8);
  const std::vector<uint8_t> gz = gzipped(plain);
  std::vector<uint8_t> wrongLength = gzipped(plain);
  wrongLength[wrongLength.size() - 4] ^= 0x01;
  std::vector<uint8_t> wrongCrc = gzipped(plain);
  // The gzip trailer is eight bytes, the CRC-32 first and then the length, so this offset hits the
  // CRC.
  wrongCrc[wrongCrc.size() - 8] ^= 0x01;
  // Half the file loses the trailer as well as data.
  std::vector<uint8_t> truncated(gz.begin(), gz.begin() + gz.size() / 2);
  for (const auto& file : {wrongLength, wrongCrc, truncated}) {
    writeFile(dir.path("bad.gz"), file);
    unsigned char* out = reinterpret_cast<unsigned char*>(0x1);
    // Unlike the CCZ call, this one must also set the pointer to null when a file is damaged.
    EXPECT_EQ(ZipUtils::ccInflateGZipFile(dir.path("bad.gz").c_str(), &out), -1);
    EXPECT_EQ(out, nullptr);
  }
  unsigned char* out = nullptr;
  EXPECT_EQ(ZipUtils::ccInflateGZipFile(dir.path("missing.gz").c_str(), &out), -1);
}
