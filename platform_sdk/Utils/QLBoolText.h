#ifndef PLATFORM_SDK_UTILS_QLBOOLTEXT_H
#define PLATFORM_SDK_UTILS_QLBOOLTEXT_H

#include <string>

// A reply field's text read as a flag, as a text's boolValue reads it: true
// for a leading "Y", "y", "T", "t" or non-zero digit (after blanks, a sign
// and zeros), so "1", "true", "yes" and "007" are true; "0", "false", "" not.
bool boolValueOfText(const std::string& text);

#endif
