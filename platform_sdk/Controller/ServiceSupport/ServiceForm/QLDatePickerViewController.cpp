#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLDatePickerViewController.h"

#include <cctype>

namespace {

// "yyyy-MM-dd" naming a real day.
std::optional<std::tm> parseDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != 4 && i != 7 && !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  std::tm local{};
  local.tm_year = std::stoi(text.substr(0, 4)) - 1900;
  local.tm_mon = std::stoi(text.substr(5, 2)) - 1;
  local.tm_mday = std::stoi(text.substr(8, 2));
  std::tm checked = local;
  checked.tm_isdst = -1;
  std::mktime(&checked);
  // mktime carries days past the month's end into the next; such a text names no day.
  if (checked.tm_mon != local.tm_mon || checked.tm_mday != local.tm_mday) return std::nullopt;
  return local;
}

}  // namespace

void QLDatePickerViewController::setDate(const std::optional<std::string>& text) {
  setLocalTime(text ? parseDate(*text) : std::nullopt);
}

void QLDatePickerViewController::report(bool done) {
  if ((done || changeValueImmediate) && datePickerBlock) datePickerBlock(*this, *datePicker);
}
