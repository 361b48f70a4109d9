/*
 * Scans once from the left and decides on the first character left after the skipping, so "-0.5"
 * stops at "." and is false.
 */
#include "platform_sdk/Utils/QLBoolText.h"

#include <cctype>

bool boolValueOfText(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  while (i < text.size() && text[i] == '0') ++i;
  if (i == text.size()) return false;
  const char c = text[i];
  return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}
