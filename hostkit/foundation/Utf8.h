#ifndef HOSTKIT_FOUNDATION_UTF8_H
#define HOSTKIT_FOUNDATION_UTF8_H

#include <string>

namespace hostkit {

// Appends `code` as UTF-8, one to four bytes, as it stands: callers replace
// what their text may not hold (surrogates, codes beyond U+10FFFF).
void appendUtf8(std::string& out, unsigned long code);

// Where the character before `offset` starts (0 at the start), and where the
// one after the character at `offset` starts (the end at the end).
size_t previousCharacterStart(const std::string& utf8, size_t offset);
size_t nextCharacterStart(const std::string& utf8, size_t offset);
// Characters, not bytes.
size_t characterCount(const std::string& utf8);

}  // namespace hostkit

#endif
