#ifndef PLATFORM_SDK_UTILS_QLUTILITY_H
#define PLATFORM_SDK_UTILS_QLUTILITY_H

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/media/ImageDecoder.h"
#include "platform_sdk/Utils/QLJson.h"

// How a picture's stored pixels are turned to show it upright.
enum class QLImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

// A picture as the SDK scales it: stored pixels, their orientation, and
// points per pixel of 1.
struct QLImage {
  hostkit::DecodedImage bitmap;
  QLImageOrientation orientation = QLImageOrientation::Up;
  // The size as shown: the stored sides swapped for the turned orientations.
  hostkit::Size size() const;
};

// Class operations shared by the whole SDK. Main thread only.
class QLUtility {
 public:
  using Date = std::chrono::system_clock::time_point;

  // A reply field: nothing for a non-dictionary, a missing key or a null; a
  // number (or boolean) as its decimal text; anything else unchanged.
  static std::optional<QLDict> safeObject(const QLDict& object, const std::string& key);
  // The field as text: nothing unless safeObject gives text.
  static std::optional<std::string> safeString(const QLDict& object, const std::string& key);

  // Posts a toast of title followed by message; nothing when that text is empty.
  static void showAlertWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& message);
  // Test driver: the toast texts posted to the toast centre under a test driver, oldest first.
  static std::vector<std::string>& shownToasts();

  // The SDK's resource bundle "Resouse.bundle" in the application's resources.
  static std::string frameworkBundle();
  // The path of the bundle's image file; nothing unless the name is one base
  // name and one type joined by a single "." and the file exists.
  static std::optional<std::string> imageInBundleWithName(const std::string& name);

  static std::optional<QLDict> objectAtIndex(long index, const QLDict& array);
  static std::string trimWithString(const std::string& text);
  static QLDict paramObject(const QLDict& object, const std::string& firstKey, const std::string& secondKey);
  static std::string substring(const std::string& text, const std::string& separator);

  // Standard base64 with white space and "=" skipped anywhere; nothing for an
  // absent text, a character outside the alphabet or a lone final character.
  static std::optional<std::string> dataWithBase64EncodedString(const std::optional<std::string>& text);
  static std::string base64EncodedString(const std::string& bytes);
  static std::string base64Encode(const std::string& text);
  // The decoded bytes as text; "" for an absent, empty or undecodable text.
  static std::string base64Decode(const std::optional<std::string>& text);

  static bool isiPhoneDevice();
  static bool isiPadDevice();
  static bool is4InchScreen();

  // Seconds since 1970 as text or number; nothing for anything else.
  static std::optional<Date> dateFromTimestamp(const QLDict& seconds);
  // Whole seconds since 1970 (64 bits, fraction cut off).
  static std::string timestampFromDate(const Date& date);
  // Seconds since 1970 rounded to a whole number.
  static std::string timestampFromIntDate(const Date& date);
  // Local time in a date-format pattern (yyyy, MM, dd, HH, mm, ss); "" without a date.
  static std::string formatedDateStringWithTimestamp(const std::optional<Date>& date, const std::string& format);
  static std::string timeStringWithDate(const Date& date);

  // The usable screen rectangle below the status bar.
  static hostkit::Rect getClientRect(bool landscape);

  // The text's height in the system font wrapped by characters within the
  // width, rounded up, plus 40; its width within the height, rounded up, plus 5.
  static double heightForLabelWithText(const std::string& text, double width, double fontSize);
  static double widthForLabelWithText(const std::string& text, double height, double fontSize);

  // Upright redraws; nothing when no bitmap can be made (an empty or
  // oversized result, or no image).
  static std::optional<QLImage> adjustImage(const std::optional<QLImage>& image, hostkit::Size box);
  static std::optional<QLImage> correctImageOrientation(const std::optional<QLImage>& image, unsigned max,
                                                        unsigned min);
  static std::optional<QLImage> correctImageOrientation(const std::optional<QLImage>& image, double scale);
};

#endif
