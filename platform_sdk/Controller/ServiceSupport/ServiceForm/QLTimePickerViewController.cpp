/*
 * Reads a stored time text into the wheel and hands its reports to the owner's block; text that
 * does not parse is treated like no text.
 */
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLTimePickerViewController.h"

#include <cctype>

namespace {

// Hours 0-23 and minutes 0-59 as "H:mm" or "HH:mm".
std::optional<std::tm> parseTime(const std::string& text) {
  const size_t colon = text.find(':');
  // The colon sits at 1 or 2 with exactly two characters after it: "9:05" passes, "9:5" does not.
  if (colon == std::string::npos || colon == 0 || colon > 2 || text.size() != colon + 3) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != colon && !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  const int hours = std::stoi(text.substr(0, colon));
  const int minutes = std::stoi(text.substr(colon + 1));
  if (hours > 23 || minutes > 59) return std::nullopt;
  std::tm local{};
  // tm_year counts from 1900, so the fixed day is 1 January 1970.
  local.tm_year = 70;
  local.tm_mday = 1;
  local.tm_hour = hours;
  local.tm_min = minutes;
  return local;
}

}  // namespace

void QLTimePickerViewController::setTime(const std::optional<std::string>& text) {
  setLocalTime(text ? parseTime(*text) : std::nullopt);
}

void QLTimePickerViewController::report(bool) {
  if (timePickerBlock) timePickerBlock(*this, *datePicker);
}
