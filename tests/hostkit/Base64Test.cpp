/*
 * Checks Base64 encoding against fixed pairs and compares two decoders. The lenient one skips what
 * it cannot use and returns what is left, while the strict one returns an empty optional for text
 * it refuses. Both pass over white space and stray padding.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hostkit/foundation/Base64.h"

namespace {

TEST(Base64Test, EncodesOneLineWithPadding) {
  // The last input needs an explicit length, because it ends in a zero byte that a C string would
  // drop.
  const std::pair<std::string, std::string> vectors[] = {{"", ""},
                                                         {"f", "Zg=="},
                                                         {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},
                                                         {"foob", "Zm9vYg=="},
                                                         {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"},
                                                         {std::string("\xff\xfe\x00", 3), "//4A"}};
  for (const auto& v : vectors) {
    EXPECT_EQ(hostkit::base64Encode(v.first), v.second);
    EXPECT_EQ(hostkit::base64DecodeLenient(v.second), v.first);
    EXPECT_EQ(hostkit::base64DecodeStrict(v.second), v.first);
  }
  // Sixty bytes encode to 80 characters, past the 76 at which MIME encoders break the line.
  EXPECT_EQ(hostkit::base64Encode(std::string(60, 'a')).find('\n'), std::string::npos);
}

TEST(Base64Test, StrictAndLenientDecoding) {
  // An empty optional is a refusal, which differs from the empty string that empty text decodes
  // to. A lone final letter is refused because its 6 bits cannot fill a byte.
  const std::optional<std::string> refused;
  struct Case {
    std::string text;
    std::string lenient;
    std::optional<std::string> strict;
  } cases[] = {
      {"Zm9v\r\n Ym\tFy", "foobar", "foobar"},  // white space anywhere
      {"Zm=9v", "foo", "foo"},                  // "=" anywhere
      {"Zm9vYg", "foob", "foob"},               // a final group without its "="
      {"Zm9vY", "foo", refused},                // a final group of one letter
      {"Zm9v!YmFy", "foobar", refused},         // outside the alphabet
      {"Zm9v-_", "foo", refused},               // the URL-safe letters are not the alphabet's
      {std::string("Zm9v\0Zg", 7), "foof", refused},
      {"Zm9v\xc3\xa9", "foo", refused},
      {"", "", ""},
      {"==\n", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(hostkit::base64DecodeLenient(c.text), c.lenient);
    EXPECT_EQ(hostkit::base64DecodeStrict(c.text), c.strict);
  }
}

TEST(Base64Test, EveryByteRoundTrips) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  // These sizes leave 2, 0 and 1 bytes in the last group of three, covering each form of padding.
  for (size_t size : {size_t{254}, size_t{255}, size_t{256}}) {
    const std::string part = bytes.substr(0, size);
    EXPECT_EQ(hostkit::base64DecodeStrict(hostkit::base64Encode(part)), part) << size;
  }
}

}  // namespace
