/*
 * Combines the digest, cipher and base64 code into calls on strings and raw buffers. Encryption
 * goes from bytes to IV plus cipher text to base64 lines; decryption takes the same steps
 * backwards, starting in php_base64_decode_ex. The string overloads pass data and size to the
 * pointer versions, so zero bytes inside a key count. Raw results are held in a Buffer until they
 * are released to the caller or copied into a string.
 */
#include "framework/crypto/PlatformTool.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "framework/crypto/AESCipher.h"
#include "framework/crypto/MD5.h"
#include "hostkit/foundation/Base64.h"

namespace {

struct ArrayDelete {
  void operator()(unsigned char* p) const { delete[] p; }
};
using Buffer = std::unique_ptr<unsigned char, ArrayDelete>;

// The line form: a newline after every 18 whole groups (72 characters), a
// padded last group counting for none, and one after the end.
std::string inLines(const std::string& oneLine) {
  constexpr size_t kLine = 72;
  const bool padded = !oneLine.empty() && oneLine.back() == '=';
  const size_t wholeGroups = oneLine.size() - (padded ? 4 : 0);
  std::string text;
  text.reserve(oneLine.size() + oneLine.size() / kLine + 1);
  for (size_t offset = 0; offset < oneLine.size(); offset += kLine) {
    text.append(oneLine, offset, kLine);
    // 100 characters get a newline after 72 and one at the end. 72 unpadded characters get both
    // after the same group, while 72 padded ones have just 68 in whole groups and get only the
    // last.
    if (offset + kLine <= wholeGroups) text += '\n';
  }
  text += '\n';
  return text;
}

}  // namespace

std::string PlatformTool::md5sum(const unsigned char* bytes, size_t length) {
  MD5 digest;
  // Null bytes give the digest of empty input, whatever the length.
  if (bytes) digest.update(bytes, length);
  digest.finalize();
  return digest.hex_digest();
}

std::string PlatformTool::md5sum(const std::string& text) {
  return md5sum(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string PlatformTool::base64_encode(const std::string& text) { return inLines(hostkit::base64Encode(text)); }

std::string PlatformTool::base64_encode2(const std::string& text) { return base64_encode(text); }

std::string PlatformTool::base64_decode(const std::string& text) { return hostkit::base64DecodeLenient(text); }

std::string PlatformTool::base64_decode2(const std::string& text) { return base64_decode(text); }

unsigned char* PlatformTool::php_base64_decode_ex(const unsigned char* data, size_t length, size_t* decodedLength) {
  if (decodedLength) *decodedLength = 0;
  // Null data passes only with length 0 and then decodes as empty text, giving a one-byte buffer
  // and not null.
  if (!data && length > 0) return nullptr;
  const auto* begin = reinterpret_cast<const char*>(data);
  // The text ends at length or at the first zero byte, whichever comes first.
  const std::string_view text(begin, std::find(begin, begin + length, '\0') - begin);
  // A "=" right after a group's first letter is refused unless another "=" follows.
  size_t letters = 0;
  for (size_t n = 0; n < text.size(); ++n) {
    if (hostkit::isBase64Letter(text[n])) ++letters;
    const bool nextIsPad = n + 1 < text.size() && text[n + 1] == '=';
    if (text[n] == '=' && !nextIsPad && letters % 4 == 1) return nullptr;
  }
  const std::string decoded = hostkit::base64DecodeLenient(text);
  // The extra byte holds the closing zero, which decodedLength does not count.
  Buffer result(new unsigned char[decoded.size() + 1]);
  std::copy(decoded.begin(), decoded.end(), result.get());
  result.get()[decoded.size()] = 0;
  if (decodedLength) *decodedLength = decoded.size();
  return result.release();
}

std::string PlatformTool::aes_encrypt_base64_encode(const unsigned char* bytes, size_t length,
                                                    const unsigned char* key, size_t keyLength) {
  unsigned char* out = nullptr;
  size_t outLength = 0;
  AESEncrypt(bytes, length, key, keyLength, &out, &outLength);
  // Refused input becomes an empty string; a successful result is never empty, since even zero
  // bytes of input give an IV and a padding block.
  if (!out) return "";
  Buffer cipher(out);
  return base64_encode2(std::string(reinterpret_cast<const char*>(out), outLength));
}

std::string PlatformTool::aes_encrypt_base64_encode(const std::string& text, const std::string& key) {
  return aes_encrypt_base64_encode(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                   reinterpret_cast<const unsigned char*>(key.data()), key.size());
}

void PlatformTool::base64_decode_aes_decrypt(const unsigned char* data, size_t length, const unsigned char* key,
                                             size_t keyLength, unsigned char** out, size_t* outLength) {
  // Cleared here because a failed decode returns before AESDecrypt could do it.
  if (out) *out = nullptr;
  if (outLength) *outLength = 0;
  size_t decodedLength = 0;
  Buffer decoded(php_base64_decode_ex(data, length, &decodedLength));
  if (!decoded) return;
  AESDecrypt(decoded.get(), decodedLength, key, keyLength, out, outLength);
}

std::string PlatformTool::base64_decode_aes_decrypt(const std::string& text, const std::string& key) {
  unsigned char* out = nullptr;
  size_t outLength = 0;
  base64_decode_aes_decrypt(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                            reinterpret_cast<const unsigned char*>(key.data()), key.size(), &out, &outLength);
  // An empty string comes back both for a failed step and for text that was empty before
  // encryption.
  if (!out) return "";
  Buffer plain(out);
  return std::string(reinterpret_cast<const char*>(out), outLength);
}
