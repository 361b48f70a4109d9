#include "framework/crypto/PlatformTool.h"

extern "C" {
#include <b64/cdecode.h>
#include <b64/cencode.h>
}

#include <algorithm>
#include <memory>

#include "framework/crypto/AESCipher.h"
#include "framework/crypto/MD5.h"

namespace {

constexpr size_t kPiece = 1024;

struct ArrayDelete {
  void operator()(unsigned char* p) const { delete[] p; }
};
using Buffer = std::unique_ptr<unsigned char, ArrayDelete>;

// Room for the encoding of n bytes: 4 characters a group, a newline per
// 18 groups (72 characters), the final newline and the end group.
size_t encodedCapacity(size_t n) {
  size_t groups = n / 3 + 2;
  return groups * 4 + groups / 18 + 8;
}

// Reverse alphabet: -1 outside it; "=" is handled by the caller.
int decodeValue(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string PlatformTool::md5sum(const unsigned char* bytes, size_t length) {
  MD5 digest;
  if (bytes) digest.update(bytes, length);
  digest.finalize();
  return digest.hex_digest();
}

std::string PlatformTool::md5sum(const std::string& text) {
  return md5sum(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

std::string PlatformTool::base64_encode(const std::string& text) {
  std::string result;
  base64_encodestate state;
  base64_init_encodestate(&state);
  char code[2 * kPiece + 16];
  for (size_t offset = 0; offset < text.size(); offset += kPiece) {
    size_t piece = std::min(kPiece, text.size() - offset);
    int written = base64_encode_block(text.data() + offset, static_cast<int>(piece), code, &state);
    result.append(code, static_cast<size_t>(written));
  }
  int written = base64_encode_blockend(code, &state);
  result.append(code, static_cast<size_t>(written));
  return result;
}

std::string PlatformTool::base64_encode2(const std::string& text) {
  std::string buffer(encodedCapacity(text.size()), '\0');
  base64_encodestate state;
  base64_init_encodestate(&state);
  size_t used = 0;
  for (size_t offset = 0; offset < text.size(); offset += kPiece) {
    size_t piece = std::min(kPiece, text.size() - offset);
    used +=
        static_cast<size_t>(base64_encode_block(text.data() + offset, static_cast<int>(piece), &buffer[used], &state));
  }
  used += static_cast<size_t>(base64_encode_blockend(&buffer[used], &state));
  buffer.resize(used);
  return buffer;
}

std::string PlatformTool::base64_decode(const std::string& text) {
  std::string result;
  base64_decodestate state;
  base64_init_decodestate(&state);
  char plain[kPiece];
  for (size_t offset = 0; offset < text.size(); offset += kPiece) {
    size_t piece = std::min(kPiece, text.size() - offset);
    int written = base64_decode_block(text.data() + offset, static_cast<int>(piece), plain, &state);
    result.append(plain, static_cast<size_t>(written));
  }
  return result;
}

std::string PlatformTool::base64_decode2(const std::string& text) {
  if (text.empty()) return "";
  std::string buffer(text.size(), '\0');
  base64_decodestate state;
  base64_init_decodestate(&state);
  int written = base64_decode_block(text.data(), static_cast<int>(text.size()), &buffer[0], &state);
  buffer.resize(static_cast<size_t>(written));
  return buffer;
}

unsigned char* PlatformTool::php_base64_decode_ex(const unsigned char* data, size_t length, size_t* decodedLength) {
  if (decodedLength) *decodedLength = 0;
  if (!data && length > 0) return nullptr;
  Buffer result(new unsigned char[length + 1]);
  size_t group = 0, j = 0;
  bool lastWasPad = false;
  for (size_t n = 0; n < length && data[n] != '\0'; ++n) {
    unsigned char c = data[n];
    if (c == '=') {
      lastWasPad = true;
      bool nextIsPad = n + 1 < length && data[n + 1] == '=';
      if (!nextIsPad && group % 4 == 1) return nullptr;
      continue;
    }
    lastWasPad = false;
    int value = decodeValue(c);
    if (value < 0) continue;
    switch (group % 4) {
      case 0:
        result.get()[j] = static_cast<unsigned char>(value << 2);
        break;
      case 1:
        result.get()[j++] |= static_cast<unsigned char>(value >> 4);
        result.get()[j] = static_cast<unsigned char>((value & 0x0f) << 4);
        break;
      case 2:
        result.get()[j++] |= static_cast<unsigned char>(value >> 2);
        result.get()[j] = static_cast<unsigned char>((value & 0x03) << 6);
        break;
      case 3:
        result.get()[j++] |= static_cast<unsigned char>(value);
        break;
    }
    ++group;
  }
  if (lastWasPad && group % 4 == 1) return nullptr;
  result.get()[j] = 0;
  if (decodedLength) *decodedLength = j;
  return result.release();
}

std::string PlatformTool::aes_encrypt_base64_encode(const unsigned char* bytes, size_t length,
                                                    const unsigned char* key, size_t keyLength) {
  unsigned char* out = nullptr;
  size_t outLength = 0;
  AESEncrypt(bytes, length, key, keyLength, &out, &outLength);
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
  if (!out) return "";
  Buffer plain(out);
  return std::string(reinterpret_cast<const char*>(out), outLength);
}
