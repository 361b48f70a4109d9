/*
 * Exercises the two layers that read a stored file: zip_uncompress, which inflates a zlib stream
 * followed by a four-byte length, and decodeStoredFile, which deciphers and then inflates as its
 * two flags ask. Inputs are packed in memory, and the bad ones are mostly a good file damaged in
 * one place. A refused input must leave empty outputs as well as report failure.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <memory>
#include <string>

#include "tests/framework/appservices/AppServicesFixture.h"
#include "framework/crypto/StoredFile.h"
#include "framework/crypto/ZipUncompress.h"

using testsupport::packStoredFile;
using testsupport::zlibWithLength;

namespace {

// Exactly 32 characters long; the "wrong key length" case below shows that a key of 5 is refused.
const std::string kKey = "test-only key: 32 bytes exactly!";

struct Inflated {
  int code;
  std::unique_ptr<unsigned char[]> bytes;
  size_t length;
};

Inflated inflate(const std::string& stored) {
  // Both outputs start as junk, so a failing call passes only if it writes null and 0 itself.
  unsigned char* out = reinterpret_cast<unsigned char*>(1);
  size_t length = 99;
  int code = zip_uncompress(reinterpret_cast<const unsigned char*>(stored.data()), stored.size(), &out, &length);
  // The unique_ptr takes over the buffer and frees it with delete[], on null too.
  return Inflated{code, std::unique_ptr<unsigned char[]>(out), length};
}

}  // namespace

TEST(ZipUncompress, InflatesToTheStoredLengthWithAZeroAfter) {
  std::string source = "local x = 1\nreturn x\n";
  Inflated r = inflate(zlibWithLength(source));
  EXPECT_EQ(r.code, Z_OK);
  ASSERT_NE(r.bytes, nullptr);
  ASSERT_EQ(r.length, source.size());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(r.bytes.get()), r.length), source);
  // Reading one past the length is valid because the buffer has room for the extra zero.
  EXPECT_EQ(r.bytes[r.length], 0);

  Inflated empty = inflate(zlibWithLength(""));
  EXPECT_EQ(empty.code, Z_OK);
  EXPECT_EQ(empty.length, 0u);
}

TEST(ZipUncompress, RefusesWhatCannotBeTrusted) {
  std::string source(1000, 'a');
  std::string good = zlibWithLength(source);
  std::string broken = good;
  // Index 3 lies past the two-byte zlib header, in the compressed data, and the trailing length
  // stays correct.
  broken[3] ^= 0x55;
  // The wrong lengths sit one either side of the real 1000. Adding one to 0xffffffff for the final
  // zero would wrap to 0 in 32 bits. The cut stream keeps its last four bytes, so its length is
  // still right, and 0x18 is the true size of the 24-character text.
  struct {
    const char* what;
    std::string stored;
  } cases[] = {
      {"3 bytes", "abc"},
      {"nothing", ""},
      {"only a length", std::string("\x05\0\0\0", 4)},
      {"stored length too small", zlibWithLength(source, 999)},
      {"stored length too large", zlibWithLength(source, 1001)},
      {"impossible length", zlibWithLength(source, 0xfffffff0u)},
      {"largest length", zlibWithLength(source, 0xffffffffu)},
      {"broken stream", broken},
      {"cut stream", good.substr(0, good.size() / 2) + good.substr(good.size() - 4)},
      {"not zlib", std::string("plain text, not a stream") + std::string("\x18\0\0\0", 4)},
  };
  for (auto& c : cases) {
    Inflated r = inflate(c.stored);
    EXPECT_NE(r.code, Z_OK) << c.what;
    EXPECT_EQ(r.bytes, nullptr) << c.what;
    EXPECT_EQ(r.length, 0u) << c.what;
  }
}

TEST(StoredFile, EveryCombinationOfStepsDecodes) {
  // The explicit count of 5 keeps the embedded zero. The total is 15 + 300 + 5 = 320 bytes,
  // exactly 20 blocks of 16.
  std::string source = "print('hello')\n" + std::string(300, '-') + std::string("\0tail", 5);
  for (bool encrypt : {false, true}) {
    for (bool compress : {false, true}) {
      std::string stored = packStoredFile(source, encrypt, compress, kKey);
      std::string plain, error;
      ASSERT_TRUE(decodeStoredFile(reinterpret_cast<const unsigned char*>(stored.data()), stored.size(), encrypt,
                                   compress, kKey, plain, error))
          << encrypt << compress << error;
      EXPECT_EQ(plain, source) << encrypt << compress;
    }
  }
}

TEST(StoredFile, CorruptFilesAreRefusedWithAReason) {
  std::string source = "return 42\n";
  std::string good = packStoredFile(source, true, true, kKey);
  // Whole blocks ending in a zero byte, enciphered without their pad block.
  std::string unpadded = zlibWithLength(source);
  // Adds 1 to 16 zeros, a full 16 when the size already fits, so the last byte is zero in either
  // case.
  unpadded.append(16 - unpadded.size() % 16, '\0');
  std::string badPad = packStoredFile(unpadded, true, false, kKey);
  badPad.resize(badPad.size() - 16);
  // Deciphers properly, since only its content is wrong, so the failure has to come from the
  // inflate step.
  std::string badStream = packStoredFile("xx" + std::string(40, 'y'), true, false, kKey);
  // The source is 10 bytes long but is stored as 5.
  std::string lyingLength = packStoredFile(zlibWithLength(source, 5), true, false, kKey);
  struct {
    const char* what;
    std::string stored;
    std::string key;
    const char* reason;
  } cases[] = {
      {"short", good.substr(0, 16), kKey, "decipher"},
      {"not whole blocks", good.substr(0, good.size() - 3), kKey, "decipher"},
      {"bad padding", badPad, kKey, "decipher"},
      {"bad stream", badStream, kKey, "inflate"},
      {"lying length", lyingLength, kKey, "inflate"},
      {"wrong key length", good, "short", "decipher"},
  };
  for (auto& c : cases) {
    // Starts non-empty so that the check below proves a failing call clears it.
    std::string plain = "stale", error;
    bool ok = decodeStoredFile(reinterpret_cast<const unsigned char*>(c.stored.data()), c.stored.size(), true, true,
                               c.key, plain, error);
    EXPECT_FALSE(ok) << c.what;
    EXPECT_TRUE(plain.empty()) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}
