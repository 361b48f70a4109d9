#ifndef CRANE2D_LABEL_NODES_CCUTF8_H
#define CRANE2D_LABEL_NODES_CCUTF8_H

#include <string>
#include <vector>

namespace crane2d {

// The invalid code unit: bad bytes and code points beyond 16 bits.
constexpr char16_t kCCInvalidUnit = 0xFFFF;

// UTF-8 text to UTF-16 code units, one unit per sequence the lead bytes
// announce; invalid sequences and code points above 0xFFFF give 0xFFFF.
// A null text gives an empty string.
std::u16string cc_utf8_from_cstr(const char* text);

// Unicode white space (the characters the layout may break at).
bool isspace_unicode(char16_t unit);

// Drops the trailing run of white space.
void cc_utf8_trim_ws(std::vector<char16_t>* units);

}  // namespace crane2d

#endif
