#include "crane2d/label_nodes/ccUTF8.h"

#include <cstdint>

namespace crane2d {
namespace {

// Bytes a sequence takes, by its lead byte (stray continuation bytes and
// 0xFE/0xFF count as one).
int sequenceLength(uint8_t lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF8) return 4;
  if (lead < 0xFC) return 5;
  if (lead < 0xFE) return 6;
  return 1;
}

// The lead byte's payload bits for a sequence of the length.
uint32_t leadBits(uint8_t lead, int length) { return lead & (0x7Fu >> length); }

}  // namespace

std::u16string cc_utf8_from_cstr(const char* text) {
  std::u16string units;
  if (!text) return units;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  size_t i = 0;
  while (bytes[i] != 0) {
    const uint8_t lead = bytes[i];
    const int length = sequenceLength(lead);
    if (lead < 0x80) {
      units.push_back(lead);
      ++i;
      continue;
    }
    if (length == 1) {  // stray continuation byte, 0xFE or 0xFF
      units.push_back(kCCInvalidUnit);
      ++i;
      continue;
    }
    uint32_t value = leadBits(lead, length);
    bool valid = true;
    int taken = 1;
    for (; taken < length; ++taken) {
      const uint8_t next = bytes[i + taken];
      if (next == 0) break;  // the text ends inside the sequence
      if ((next & 0xC0) != 0x80) valid = false;
      value = (value << 6) | (next & 0x3F);
    }
    valid = valid && taken == length && value <= 0xFFFF;
    units.push_back(valid ? static_cast<char16_t>(value) : kCCInvalidUnit);
    i += taken;
  }
  return units;
}

bool isspace_unicode(char16_t c) {
  return (c >= 9 && c <= 13) || c == 32 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

void cc_utf8_trim_ws(std::vector<char16_t>* units) {
  while (!units->empty() && isspace_unicode(units->back())) units->pop_back();
}

}  // namespace crane2d
