/*
 * Checks MD5 digests and Base64 conversion against published vectors and against each other. The
 * MD5 tests pass bytes through a one-call helper, an incremental object and a file constructor and
 * expect the same hex text. The Base64 tests run two encoders and three decoders over shared
 * inputs, so a difference between them fails even where no published vector exists. An incremental
 * digest has to be finalized before it is read, while one built from a file can be read at once.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "framework/crypto/MD5.h"
#include "framework/crypto/PlatformTool.h"

// RFC 1321 appendix A.5.
TEST(Md5, Rfc1321TestSuite) {
  const std::pair<std::string, std::string> suite[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& entry : suite) {
    EXPECT_EQ(PlatformTool::md5sum(entry.first), entry.second) << entry.first;
    MD5 pieces;
    // Single-byte updates force the object to gather partial 64-byte blocks across calls. The
    // 80-digit entry also crosses a block boundary.
    for (char c : entry.first) pieces.update(reinterpret_cast<const unsigned char*>(&c), 1);
    pieces.finalize();
    EXPECT_EQ(pieces.hex_digest(), entry.second);
    EXPECT_EQ(pieces.raw_digest().size(), 16u);
  }
}

TEST(Md5, DigestsAWholeFileIncludingZeroBytes) {
  std::string content(5000, 'x');
  // Code that treated the content as a C string would stop here and hash 10 bytes instead of 5000.
  content[10] = '\0';
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fwrite(content.data(), 1, content.size(), file);
  // Writing leaves the position at the end of the file, so without the rewind the digest would
  // read nothing.
  std::rewind(file);
  MD5 digest(file);  // closes the file
  EXPECT_EQ(digest.hex_digest(), PlatformTool::md5sum(content));
}

TEST(Md5, MisuseIsReportedAndChangesNothing) {
  MD5 digest;
  // The captured text is compared as a whole, so the order of the messages counts and an extra one
  // fails the test.
  testing::internal::CaptureStderr();
  EXPECT_EQ(digest.hex_digest(), "");
  EXPECT_TRUE(digest.raw_digest().empty());
  digest.update(reinterpret_cast<const unsigned char*>("abc"), 3);
  digest.finalize();
  digest.update(reinterpret_cast<const unsigned char*>("more"), 4);
  digest.finalize();
  std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(errors,
            "MD5::hex_digest:  Can't get digest if you haven't finalized the digest!\n"
            "MD5::raw_digest:  Can't get digest if you haven't finalized the digest!\n"
            "MD5::update:  Can't update a finalized digest!\n"
            "MD5::finalize:  Already finalized this digest!\n");
  // Still the digest of "abc": the late update added no bytes and the second finalize did not pad
  // again.
  EXPECT_EQ(digest.hex_digest(), "900150983cd24fb0d6963f7d28e17f72");
}

// RFC 4648 section 10, in libb64's line form (a newline after the last group).
TEST(Base64, Rfc4648Vectors) {
  const std::pair<std::string, std::string> vectors[] = {
      {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& v : vectors) {
    // The encoders end their output with a newline that the vectors lack, and the decoders accept
    // the text without it.
    EXPECT_EQ(PlatformTool::base64_encode(v.first), v.second + "\n");
    EXPECT_EQ(PlatformTool::base64_encode2(v.first), v.second + "\n");
    EXPECT_EQ(PlatformTool::base64_decode(v.second), v.first);
    EXPECT_EQ(PlatformTool::base64_decode2(v.second), v.first);
    size_t length = 0;
    // The caller owns the returned array, and this unique_ptr type releases it with delete[].
    std::unique_ptr<unsigned char[]> decoded(PlatformTool::php_base64_decode_ex(
        reinterpret_cast<const unsigned char*>(v.second.data()), v.second.size(), &length));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded.get()), length), v.first);
    // The array has one byte more than the reported length, a terminating zero that the length
    // does not count.
    EXPECT_EQ(decoded[length], 0);
  }
  EXPECT_EQ(PlatformTool::base64_decode(""), "");
  EXPECT_EQ(PlatformTool::base64_decode2(""), "");
}

TEST(Base64, LinesOf72Characters) {
  std::string encoded = PlatformTool::base64_encode(std::string(60, 'a'));
  // 60 bytes make 20 groups of 3, so 80 characters: a line of 72, a newline, the remaining 8 and a
  // final newline, 82 in all.
  ASSERT_EQ(encoded.size(), 72u + 1u + 8u + 1u);
  EXPECT_EQ(encoded[72], '\n');
  EXPECT_EQ(encoded.back(), '\n');
  EXPECT_EQ(encoded.find('\n'), 72u);
  EXPECT_EQ(PlatformTool::base64_encode("abc"), "YWJj\n");
}

TEST(Base64, BothEncodersAgreeAndRoundTrip) {
  // The fixed seed yields the same bytes in each run, so a failing size can be reproduced.
  std::mt19937 random(42);
  // 54 bytes fill a line of 72 characters exactly, and 53 and 55 fall on either side of it. 1023
  // to 1025 do the same around 1024, and 0 checks that no input survives the round trip.
  for (size_t size : {0u, 1u, 2u, 3u, 53u, 54u, 55u, 1023u, 1024u, 1025u, 3000u, 5000u}) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    std::string encoded = PlatformTool::base64_encode(bytes);
    EXPECT_EQ(PlatformTool::base64_encode2(bytes), encoded) << size;
    EXPECT_EQ(PlatformTool::base64_decode(encoded), bytes) << size;
    EXPECT_EQ(PlatformTool::base64_decode2(encoded), bytes) << size;
    size_t length = 0;
    std::unique_ptr<unsigned char[]> decoded(PlatformTool::php_base64_decode_ex(
        reinterpret_cast<const unsigned char*>(encoded.data()), encoded.size(), &length));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded.get()), length), bytes) << size;
  }
}

TEST(Base64, LenientDecoding) {
  struct {
    std::string input;
    bool ok;
    std::string bytes;
  } cases[] = {
      {"Zm9v YmFy", true, "foobar"},
      {"Z\nm\r9\tv\nY g = =", true, "foob"},
      {"Zm9vYg", true, "foob"},        // padding may be left out
      {"Zm==9v", true, "foo"},         // "=" elsewhere is skipped
      {"Z=g=", false, ""},             // "=" second in a group, no "=" after it
      {"Zm9vZ=x", false, ""},
      {"Z=", false, ""},
      {"Z==", false, ""},
      {"", true, ""},
      {"!!!", true, ""},
  };
  for (const auto& c : cases) {
    // A start value other than 0 shows whether the decoder sets the length for inputs that yield
    // no bytes, such as "!!!".
    size_t length = 99;
    std::unique_ptr<unsigned char[]> decoded(PlatformTool::php_base64_decode_ex(
        reinterpret_cast<const unsigned char*>(c.input.data()), c.input.size(), &length));
    // Rejected input gives null, whereas input that merely decodes to nothing gives an array with
    // length 0.
    if (!c.ok) {
      EXPECT_EQ(decoded, nullptr) << c.input;
      continue;
    }
    ASSERT_NE(decoded, nullptr) << c.input;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded.get()), length), c.bytes) << c.input;
  }
  // Decoding stops at a zero byte and at the given length.
  std::string withZero("Zm9v\0YmFy", 9);
  size_t length = 0;
  // All 9 bytes are offered, but the zero byte after "Zm9v" ends the decoding, so "YmFy" adds
  // nothing.
  std::unique_ptr<unsigned char[]> decoded(
      PlatformTool::php_base64_decode_ex(reinterpret_cast<const unsigned char*>(withZero.data()), 9, &length));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded.get()), length), "foo");
  decoded.reset(PlatformTool::php_base64_decode_ex(reinterpret_cast<const unsigned char*>("Zm9vYmFy"), 4, &length));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(decoded.get()), length), "foo");
  // The stream decoders skip characters outside the alphabet too.
  EXPECT_EQ(PlatformTool::base64_decode("Zm9v\n YmFy!"), "foobar");
}
