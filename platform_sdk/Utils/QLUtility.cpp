/*
 * Gathers stateless helpers for reply fields, toasts, bundle images, Base64, dates and text
 * measuring; toasts, device facts and the status bar come from shared host objects. Reply values
 * pass through safeObject, which turns numbers and booleans into text, and safeString narrows that
 * to strings. Dates start as a timestamp in dateFromTimestamp and leave through the timestamp or
 * pattern functions. Lookups and parsers answer unusable input with an empty optional, so callers
 * have to test the result before using it.
 */
#include "platform_sdk/Utils/QLUtility.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "hostkit/app/Application.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/Base64.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "platform_sdk/View/QLAlertView/AlertCenter.h"

std::optional<QLDict> QLUtility::safeObject(const QLDict& object, const std::string& key) {
  if (!object.is_object()) return std::nullopt;
  auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (found->is_boolean()) return QLDict(found->get<bool>() ? "1" : "0");
  if (found->is_number()) return QLDict(found->dump());
  return *found;
}

// Numbers count as text here because safeObject has already converted them: 12 gives "12" and true
// gives "1", while a nested object or array gives nothing.
std::optional<std::string> QLUtility::safeString(const QLDict& object, const std::string& key) {
  std::optional<QLDict> value = safeObject(object, key);
  if (!value || !value->is_string()) return std::nullopt;
  return value->get<std::string>();
}

void QLUtility::showAlertWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& message) {
  // The two parts are joined without a separator, so "Error" and "Retry" show as "ErrorRetry"; a
  // caller who wants a gap has to include it.
  const std::string text = title.value_or("") + message.value_or("");
  // Empty texts say nothing: a blank toast would only hide the screen.
  if (text.empty()) return;
  AlertCenter::defaultCenter().postAlertWithMessage(text);
}

// Hands out a reference, not a copy, so changes made through it reach the list itself.
std::vector<std::string>& QLUtility::shownToasts() { return AlertCenter::defaultCenter().postedTexts(); }

std::string QLUtility::frameworkBundle() { return hostkit::Bundle::mainBundle().resourcePath() + "/Resouse.bundle"; }

std::optional<std::string> QLUtility::imageInBundleWithName(const std::string& name) {
  // "a.png" passes; "a", ".png", "a." and "a.b.png" do not. Refusing "/" keeps the lookup directly
  // inside the bundle folder.
  size_t dot = name.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size() || name.find('.', dot + 1) != std::string::npos ||
      name.find('/') != std::string::npos) {
    return std::nullopt;
  }
  std::string path = frameworkBundle() + "/" + name;
  std::error_code error;
  // With the error_code overload, a failed file query counts as no image and does not throw.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

std::optional<QLDict> QLUtility::objectAtIndex(long index, const QLDict& array) {
  // The bounds are tested here because operator[] on a const JSON array does not check them.
  if (!array.is_array() || index < 0 || static_cast<size_t>(index) >= array.size()) return std::nullopt;
  return array[static_cast<size_t>(index)];
}

std::string QLUtility::trimWithString(const std::string& text) {
  // The unsigned char parameter matters: std::isspace is undefined for negative values, which
  // bytes of UTF-8 text can be where char is signed.
  auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  size_t start = 0;
  while (start < text.size() && blank(text[start])) ++start;
  size_t end = text.size();
  while (end > start && blank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

// Wraps the object twice, giving {firstKey: {secondKey: object}}.
QLDict QLUtility::paramObject(const QLDict& object, const std::string& firstKey, const std::string& secondKey) {
  QLDict inner = QLDict::object();
  inner[secondKey] = object;
  QLDict outer = QLDict::object();
  outer[firstKey] = inner;
  return outer;
}

std::string QLUtility::substring(const std::string& text, const std::string& separator) {
  size_t found = text.find(separator);
  // A separator first found beyond byte 9999 counts as absent, and the whole text comes back.
  // Otherwise "a,b" cut at "," gives "a".
  if (found == std::string::npos || found > 9999) return text;
  return text.substr(0, found);
}

std::optional<std::string> QLUtility::dataWithBase64EncodedString(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  return hostkit::base64DecodeStrict(*text);
}

std::string QLUtility::base64EncodedString(const std::string& bytes) { return hostkit::base64Encode(bytes); }

std::string QLUtility::base64Encode(const std::string& text) { return base64EncodedString(text); }

// Undecodable text and text that decodes to nothing look alike here; dataWithBase64EncodedString
// tells them apart.
std::string QLUtility::base64Decode(const std::optional<std::string>& text) {
  return dataWithBase64EncodedString(text).value_or("");
}

bool QLUtility::isiPhoneDevice() { return hostkit::Device::shared().facts().idiom == hostkit::InterfaceIdiom::Phone; }

bool QLUtility::isiPadDevice() { return hostkit::Device::shared().isPad(); }

bool QLUtility::is4InchScreen() { return hostkit::Device::shared().facts().screenHeight == 568; }

std::optional<QLUtility::Date> QLUtility::dateFromTimestamp(const QLDict& seconds) {
  double value = 0;
  if (seconds.is_number()) {
    value = seconds.get<double>();
  } else if (seconds.is_string()) {
    const std::string& text = seconds.get_ref<const std::string&>();
    char* end = nullptr;
    // Reads the leading number and ignores what follows, so "12abc" is 12; text with no number at
    // its start leaves end at the beginning and gives no date.
    value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // The clock counts nanoseconds in 64 bits (about 292 years either side of
  // 1970): a time beyond that is no date, not an overflow.
  static const double kLimit = std::chrono::duration<double>(Date::duration::max()).count();
  // strtod also accepts "nan" and "inf", which have to be turned away before the cast to integer
  // ticks.
  if (!std::isfinite(value) || std::fabs(value) >= kLimit) return std::nullopt;
  return Date(std::chrono::duration_cast<Date::duration>(std::chrono::duration<double>(value)));
}

namespace {

double secondsSince1970(const QLUtility::Date& date) {
  return std::chrono::duration<double>(date.time_since_epoch()).count();
}

}  // namespace

// The cast cuts toward zero: 1.7 seconds gives "1" here and "2" from timestampFromIntDate.
std::string QLUtility::timestampFromDate(const Date& date) {
  return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count());
}

std::string QLUtility::timestampFromIntDate(const Date& date) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", secondsSince1970(date));
  return text;
}

std::string QLUtility::formatedDateStringWithTimestamp(const std::optional<Date>& date, const std::string& format) {
  if (!date) return "";
  std::time_t seconds = std::chrono::system_clock::to_time_t(*date);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The platform's date-format letters become strftime's; others stand as written.
  static const std::pair<const char*, const char*> kFields[] = {{"yyyy", "%Y"}, {"MM", "%m"}, {"dd", "%d"},
                                                                {"HH", "%H"},   {"mm", "%M"}, {"ss", "%S"}};
  std::string pattern;
  for (size_t i = 0; i < format.size();) {
    bool matched = false;
    for (const auto& field : kFields) {
      size_t length = std::char_traits<char>::length(field.first);
      // Letter case separates months from minutes: "yyyy-MM-dd HH:mm" becomes "%Y-%m-%d %H:%M". A
      // shorter run such as "yy" matches no field and is copied letter by letter.
      if (format.compare(i, length, field.first) == 0) {
        pattern += field.second;
        i += length;
        matched = true;
        break;
      }
    }
    if (matched) continue;
    // A "%" in the format is doubled so that strftime prints it and does not read it as the start
    // of a field.
    pattern += format[i] == '%' ? std::string("%%") : std::string(1, format[i]);
    ++i;
  }
  char text[256];
  // strftime returns 0 when the result does not fit the buffer, and the date then comes out as an
  // empty string.
  size_t written = std::strftime(text, sizeof text, pattern.c_str(), &local);
  return std::string(text, written);
}

std::string QLUtility::timeStringWithDate(const Date& date) {
  return formatedDateStringWithTimestamp(date, "yyyy-MM-dd HH:mm");
}

hostkit::Rect QLUtility::getClientRect(bool landscape) {
  const hostkit::DeviceFacts& facts = hostkit::Device::shared().facts();
  double bar = hostkit::Application::shared().isStatusBarHidden() ? 0 : 20;
  if (!landscape) return {0, 0, facts.screenWidth, facts.screenHeight - bar};
  // The bar comes off screenWidth, which is the landscape height when the facts give portrait
  // sides. A 320 by 568 screen with a bar gives 568 by 300 here and 320 by 548 in portrait.
  double a = facts.screenWidth - bar;
  double b = facts.screenHeight;
  return {0, 0, std::max(a, b), std::min(a, b)};
}

double QLUtility::heightForLabelWithText(const std::string& text, double width, double fontSize) {
  const hostkit::Size size = hostkit::TextMeasure::measure(text, hostkit::Font::system(fontSize),
                                                           hostkit::Size{width, 1e7}, hostkit::LineBreak::ByCharacter);
  // Narrowing to float drops tiny measuring excess before rounding up: 20.0000001 becomes 20 and
  // gives 60, not 61.
  return std::ceil(static_cast<float>(size.height)) + 40;
}

double QLUtility::widthForLabelWithText(const std::string& text, double height, double fontSize) {
  const hostkit::Size size =
      hostkit::TextMeasure::measure(text, hostkit::Font::system(fontSize), hostkit::Size{1e7, height});
  // No narrowing here: 41.2 gives 42 + 5 = 47.
  return std::ceil(size.width) + 5;
}
