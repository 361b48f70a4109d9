/*
 * Pins the stored form of the AES-256 CBC helpers: a 16-byte IV, then the ciphertext with its
 * padding. Published vectors fix the cipher itself, and further tests cover lengths, refused
 * inputs, the IV derived from the text, and the base64 wrapping. The local encrypt and decrypt
 * wrappers turn the pointer-and-length interface into an owning Result, through which most checks
 * run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/crypto/AESCipher.h"
#include "framework/crypto/PlatformTool.h"

namespace {

// Takes two digits at a time; an odd last digit is dropped, and stoi throws if a pair does not
// start with a hex digit.
std::string unhex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::string hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  // Iterating as unsigned char keeps bytes from 0x80 up positive, so c >> 4 stays within the digit
  // table.
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

// The pointer is valid only while the string lives and is unchanged.
const unsigned char* u(const std::string& s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// Owns the array that the cipher functions allocate. text() is empty both for a refusal and for an
// empty plain text, so tests that must tell them apart look at bytes.
struct Result {
  std::unique_ptr<unsigned char[]> bytes;
  size_t length = 0;
  std::string text() const { return bytes ? std::string(reinterpret_cast<char*>(bytes.get()), length) : ""; }
};

Result encrypt(const std::string& plain, const std::string& key, const std::string& iv) {
  unsigned char* out = nullptr;
  Result r;
  AESEncrypt(u(plain), plain.size(), u(key), key.size(), u(iv), iv.size(), &out, &r.length);
  r.bytes.reset(out);
  return r;
}

// Takes no IV, because AESDecrypt reads it from the first 16 stored bytes.
Result decrypt(const std::string& stored, const std::string& key) {
  unsigned char* out = nullptr;
  Result r;
  AESDecrypt(u(stored), stored.size(), u(key), key.size(), &out, &r.length);
  r.bytes.reset(out);
  return r;
}

const std::string kSpKey = unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::string kSpIv = unhex("000102030405060708090a0b0c0d0e0f");
const std::string kSpPlain = unhex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const std::string kSpCipher = unhex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

}  // namespace

// FIPS-197 appendix C.3: with a zero IV the first CBC block is the plain block cipher.
TEST(AesCipher, Fips197Aes256Block) {
  std::string key = unhex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  Result r = encrypt(unhex("00112233445566778899aabbccddeeff"), key, std::string(16, '\0'));
  // 16 bytes of IV, 16 of text and 16 of padding, since a text that fills its last block still
  // gets a whole pad block.
  ASSERT_EQ(r.length, 48u);
  EXPECT_EQ(hex(r.text().substr(16, 16)), "8ea2b7ca516745bfeafc49904b496089");
  Result back = decrypt(r.text(), key);
  EXPECT_EQ(hex(back.text()), "00112233445566778899aabbccddeeff");
}

// NIST SP 800-38A F.2.5 / F.2.6, CBC-AES256.
TEST(AesCipher, Sp800_38aCbcAes256) {
  Result r = encrypt(kSpPlain, kSpKey, kSpIv);
  ASSERT_EQ(r.length, 16u + 64u + 16u);
  EXPECT_EQ(r.text().substr(0, 16), kSpIv);
  // Skips the IV in front and leaves out the pad block behind, which the published vector does not
  // contain.
  EXPECT_EQ(hex(r.text().substr(16, 64)), hex(kSpCipher));
  EXPECT_EQ(decrypt(r.text(), kSpKey).text(), kSpPlain);

  // The vector's own last plain byte is 0x10, which reads as a whole pad block:
  // the plain text then ends after three blocks, followed by zero bytes.
  Result raw = decrypt(kSpIv + kSpCipher, kSpKey);
  ASSERT_EQ(raw.length, 48u);
  EXPECT_EQ(raw.text(), kSpPlain.substr(0, 48));
  // Reading past length is allowed here: the buffer covers all 64 deciphered bytes, and the
  // removed padding has been zeroed.
  for (size_t i = 48; i < 64; ++i) EXPECT_EQ(raw.bytes[i], 0) << i;
}

TEST(AesCipher, DecipheredTextIsFollowedByAZeroByte) {
  std::string key(32, 'k');
  Result r = encrypt("hello", key, std::string(16, 'i'));
  Result back = decrypt(r.text(), key);
  ASSERT_EQ(back.length, 5u);
  // The zero byte lies just past the reported length, so the result can also be read as a C
  // string.
  EXPECT_EQ(back.bytes[5], 0);
}

TEST(AesCipher, EncryptedLengths) {
  std::string key(32, 'k'), iv(16, 'i');
  // The stored size is 16 + 16 * (n / 16 + 1) in whole-number division: 15 bytes give 16 + 16 =
  // 32, and 16 bytes give 16 + 32 = 48.
  struct {
    size_t plain;
    size_t stored;
  } cases[] = {{0, 32}, {1, 32}, {15, 32}, {16, 48}, {17, 48}, {31, 48}, {32, 64}};
  for (auto c : cases) {
    Result r = encrypt(std::string(c.plain, 'p'), key, iv);
    EXPECT_EQ(r.length, c.stored) << c.plain;
    if (c.plain == 0) {
      EXPECT_EQ(decrypt(r.text(), key).length, 0u);
    }
  }
}

TEST(AesCipher, IvFromMd5MakesEqualTextsEqual) {
  std::string key(32, 'k'), plain = "same text";
  unsigned char *a = nullptr, *b = nullptr;
  size_t aLength = 0, bLength = 0;
  // This overload takes no IV and uses the MD5 of the plain text instead, so the same text and key
  // give the same bytes each time. The digest can be read back from the first 16 bytes.
  AESEncrypt(u(plain), plain.size(), u(key), key.size(), &a, &aLength);
  AESEncrypt(u(plain), plain.size(), u(key), key.size(), &b, &bLength);
  std::unique_ptr<unsigned char[]> ownA(a), ownB(b);
  ASSERT_EQ(aLength, 32u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(a), aLength), std::string(reinterpret_cast<char*>(b), bLength));
  EXPECT_EQ(hex(std::string(reinterpret_cast<char*>(a), 16)), PlatformTool::md5sum(plain));
}

TEST(AesCipher, RefusesBadInputs) {
  std::string key(32, 'k'), iv(16, 'i');
  std::string good = encrypt("some plain text", key, iv).text();
  ASSERT_EQ(good.size(), 32u);

  // A last deciphered byte of 0 or of 17: made by enciphering blocks we choose.
  auto lastByte = [&](unsigned char value) {
    // The text fills one block, so encrypting it adds a separate pad block. Cutting that off makes
    // the chosen byte the last one, where decryption expects the pad length.
    std::string block(16, 'x');
    block[15] = static_cast<char>(value);
    std::string whole = encrypt(block, key, iv).text();
    return whole.substr(0, 32);  // IV + the chosen block, without the pad block
  };
  // Each case breaks one rule: more than the IV must be present, the size must be a multiple of
  // 16, the key must be 32 bytes, and the pad length must lie in 1..16.
  struct {
    const char* what;
    std::string stored;
    std::string key;
  } cases[] = {
      {"exactly 16 bytes", good.substr(0, 16), key},
      {"40 bytes", good + std::string(8, 'z'), key},
      {"empty", "", key},
      {"short key", good, std::string(31, 'k')},
      {"long key", good, std::string(33, 'k')},
      {"pad byte 0", lastByte(0), key},
      {"pad byte 17", lastByte(17), key},
      {"pad byte 255", lastByte(255), key},
  };
  for (auto& c : cases) {
    Result r = decrypt(c.stored, c.key);
    EXPECT_EQ(r.bytes, nullptr) << c.what;
    EXPECT_EQ(r.length, 0u) << c.what;
  }
  EXPECT_EQ(decrypt(lastByte(16), key).length, 0u);  // a whole block of padding
  // 16 is the largest valid pad length. It leaves an empty text with a non-null buffer, which is
  // what separates success from a refusal.
  EXPECT_NE(decrypt(lastByte(16), key).bytes, nullptr);

  // Starts from junk values to prove that a refusal overwrites both outputs; the pointer is never
  // dereferenced.
  unsigned char* out = reinterpret_cast<unsigned char*>(1);
  size_t length = 9;
  AESDecrypt(nullptr, 32, u(key), 32, &out, &length);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(encrypt("x", std::string(16, 'k'), iv).bytes, nullptr);
  EXPECT_EQ(encrypt("x", key, std::string(8, 'i')).bytes, nullptr);
}

TEST(AesCipher, StrxorRepeatsShortData) {
  unsigned char buffer[5] = {1, 2, 3, 4, 5};
  const unsigned char data[2] = {0xff, 0x0f};
  // Works in place and starts the data again when it runs out: buffer[2] meets data[0], so 3 ^
  // 0xff is 0xfc, and buffer[3] meets data[1], so 4 ^ 0x0f is 0x0b.
  strxor(buffer, 5, data, 2);
  EXPECT_EQ(buffer[0], 0xfe);
  EXPECT_EQ(buffer[1], 0x0d);
  EXPECT_EQ(buffer[2], 0xfc);
  EXPECT_EQ(buffer[3], 0x0b);
  EXPECT_EQ(buffer[4], 0xfa);
}

TEST(AesBase64, RoundTripAndFailures) {
  std::string key(32, 'K');
  std::string body = "{\"cmd\":\"login\",\"n\":1}";
  std::string sent = PlatformTool::aes_encrypt_base64_encode(body, key);
  // Equal results show that no random IV is involved; the encoded text also ends in a newline.
  EXPECT_EQ(sent, PlatformTool::aes_encrypt_base64_encode(body, key));
  EXPECT_EQ(sent.back(), '\n');
  EXPECT_EQ(PlatformTool::base64_decode_aes_decrypt(sent, key), body);

  // Lenient decoding: white space anywhere is skipped.
  std::string spaced;
  for (char c : sent) {
    spaced += c;
    spaced += ' ';
  }
  EXPECT_EQ(PlatformTool::base64_decode_aes_decrypt(spaced, key), body);

  EXPECT_EQ(PlatformTool::aes_encrypt_base64_encode(body, "short"), "");
  EXPECT_EQ(PlatformTool::base64_decode_aes_decrypt("Q=QQ", key), "");  // "=" in a group's second place
  EXPECT_EQ(PlatformTool::base64_decode_aes_decrypt("QUJD", key), "");  // too short to decipher
  // A wrong key may yield either a refusal or garbage, depending on the last deciphered byte, so
  // the test only demands that the body does not appear.
  EXPECT_EQ(PlatformTool::base64_decode_aes_decrypt(sent, std::string(32, 'X')).find(body), std::string::npos);

  unsigned char* out = nullptr;
  size_t length = 5;
  // A key length of 31 must be refused although 32 bytes are there, and the preset length of 5
  // must be cleared.
  PlatformTool::base64_decode_aes_decrypt(u(sent), sent.size(), u(key), 31, &out, &length);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(length, 0u);
}
