/*
 * Stateless checks and edits that work on UTF-8 bytes. limitLength joins two of them:
 * textAfterEdit builds the text an edit would leave, and utf16Length measures it.
 */
#include "platform_sdk/Utils/QLTextRules.h"

namespace ql {

// "A" counts 1, a three-byte Chinese character 1, and the four-byte F0 9F 98 80 counts 2.
size_t utf16Length(const std::string& utf8) {
  size_t units = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) ++units;  // a lead byte starts a character
    if ((c & 0xF8) == 0xF0) ++units;  // four-byte characters take two units
  }
  return units;
}

std::string textAfterEdit(const std::string& text, size_t location, size_t length, const std::string& replacement) {
  // Comparing with the remainder avoids location + length, which could wrap; the first test keeps
  // the subtraction from going below zero.
  if (location > text.size() || length > text.size() - location) return text;
  return text.substr(0, location) + replacement + text.substr(location + length);
}

bool isChinese(const std::string& utf8) {
  if (utf8.empty()) return false;
  // Every character of the range is three bytes: E4 B8 80 to E9 BE A5.
  if (utf8.size() % 3 != 0) return false;
  for (size_t i = 0; i < utf8.size(); i += 3) {
    const unsigned b0 = static_cast<unsigned char>(utf8[i]);
    const unsigned b1 = static_cast<unsigned char>(utf8[i + 1]);
    const unsigned b2 = static_cast<unsigned char>(utf8[i + 2]);
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return false;
    // E4 B8 80 gives 0x4000 + 0xE00 + 0 = 0x4E00, the lowest code accepted.
    const unsigned code = ((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F);
    if (code < 0x4E00 || code > 0x9FA5) return false;
  }
  return true;
}

bool validateIdentityCard(const std::string& text) {
  if (text.size() != 15 && text.size() != 18) return false;
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  const char last = text.back();
  return (last >= '0' && last <= '9') || last == 'x' || last == 'X';
}

std::string lowercase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

void limitLength(hostkit::TextField& field, size_t max) {
  hostkit::TextField* self = &field;  // the field owns the check
  field.setShouldChange([self, max](size_t location, size_t length, const std::string& text) {
    // Judging the result lets a full field still take replacements: with max 5, "cd" in "abcde"
    // may become "xy".
    return utf16Length(textAfterEdit(self->text(), location, length, text)) <= max;
  });
}

bool isWebAddress(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

}  // namespace ql
