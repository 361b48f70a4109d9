/*
 * Encodes code points and steps through UTF-8 text by one rule: a byte that is not a continuation
 * byte starts a character. The text is not validated.
 */
#include "hostkit/foundation/Utf8.h"

#include <algorithm>

namespace hostkit {

void appendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // For U+00E9, 0xC0 | 3 gives C3 and 0x80 | 0x29 gives A9.
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

namespace {

// Continuation bytes have 10 as their top two bits.
bool continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

size_t previousCharacterStart(const std::string& utf8, size_t offset) {
  // An offset past the end counts as the end.
  offset = std::min(offset, utf8.size());
  if (offset == 0) return 0;
  // In "aé" (3 bytes), offset 3 steps to 2, a continuation byte, then stops at 1.
  do --offset;
  while (offset > 0 && continues(utf8[offset]));
  return offset;
}

size_t nextCharacterStart(const std::string& utf8, size_t offset) {
  if (offset >= utf8.size()) return utf8.size();
  do ++offset;
  while (offset < utf8.size() && continues(utf8[offset]));
  return offset;
}

size_t characterCount(const std::string& utf8) {
  size_t count = 0;
  for (const char byte : utf8) count += !continues(byte);
  return count;
}

}  // namespace hostkit
