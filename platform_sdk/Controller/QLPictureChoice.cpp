/*
 * Offers the sources a picture can come from, opens and closes the chooser, and turns the picked
 * image into JPEG bytes. The button titles double as keys: the constants that fill the list also
 * map a tapped title back to its source.
 */
#include "platform_sdk/Controller/QLPictureChoice.h"

#include <cstdint>
#include <utility>

#include "hostkit/media/JpegWriter.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace ql {

namespace {

constexpr const char* kCameraTitle = "拍摄照片";
constexpr const char* kLibraryTitle = "相册";

}  // namespace

std::vector<std::string> pictureSourceTitles() {
  std::vector<std::string> titles;
  if (hostkit::ImagePickerController::isSourceTypeAvailable(hostkit::ImagePickerSource::Camera))
    titles.push_back(kCameraTitle);
  titles.push_back(kLibraryTitle);
  return titles;
}

// A title that is neither of the two, such as a cancel button's, gives no source.
std::optional<hostkit::ImagePickerSource> pictureSourceTitled(const std::string& title) {
  if (title == kCameraTitle) return hostkit::ImagePickerSource::Camera;
  if (title == kLibraryTitle) return hostkit::ImagePickerSource::PhotoLibrary;
  return std::nullopt;
}

void presentChooserModally(hostkit::NavigationController& navigation,
                           std::shared_ptr<hostkit::ImagePickerController> chooser) {
  chooser->navigationBar().setTintColor(hostkit::Color{0, 0, 0, 1});
  navigation.presentViewController(std::move(chooser), true);
}

void closeChooser(std::unique_ptr<hostkit::PopoverController>& popover, hostkit::NavigationController* navigation) {
  // A visible popover is closed and freed; only without one is a modal screen dismissed, and with
  // neither nothing happens.
  if (popover && popover->isPopoverVisible()) {
    popover->dismiss(true);
    popover.reset();
  } else if (navigation && navigation->presentedViewController()) {
    navigation->dismissViewController(true);
  }
}

std::optional<std::string> fittedJpeg(const hostkit::PickedImage& picked, double side, int quality) {
  // Both name the eight camera orientations in the same order.
  const std::optional<QLImage> fitted = QLUtility::adjustImage(
      QLImage{picked.image, static_cast<QLImageOrientation>(picked.orientation)}, hostkit::Size{side, side});
  if (!fitted) return std::nullopt;
  const hostkit::DecodedImage& bitmap = fitted->bitmap;
  std::vector<uint8_t> rgb;
  rgb.reserve(size_t(bitmap.width) * bitmap.height * 3);
  // Copies three bytes of every four and drops alpha: two pixels, 8 bytes, become 6.
  for (size_t i = 0; i + 3 < bitmap.rgba.size(); i += 4) rgb.insert(rgb.end(), &bitmap.rgba[i], &bitmap.rgba[i + 3]);
  std::vector<uint8_t> jpeg;
  // The encoder gets a bare pointer and the dimensions, so a bitmap whose bytes don't match its
  // size is turned away before the call.
  if (rgb.size() != size_t(bitmap.width) * bitmap.height * 3 ||
      !hostkit::encodeJpeg(rgb.data(), bitmap.width, bitmap.height, quality, jpeg))
    return std::nullopt;
  return std::string(jpeg.begin(), jpeg.end());
}

}  // namespace ql
