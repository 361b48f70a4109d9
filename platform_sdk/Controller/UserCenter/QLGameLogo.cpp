/*
 * Finds a picture that really decodes and fits the logo view to its proportions. The downloaded
 * file and the bundled picture go through the same decoding check, so a missing or damaged
 * download falls back to the bundle.
 */
#include "platform_sdk/Controller/UserCenter/QLGameLogo.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "hostkit/media/ImageDecoder.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Model/QLFileManage/QLFileManage.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace ql {

namespace {

// The picture's size in pixels; nothing when the file holds no picture.
std::optional<hostkit::Size> pictureSize(const std::optional<std::string>& path) {
  if (!path || path->empty()) return std::nullopt;
  std::ifstream file(*path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::string bytes(std::istreambuf_iterator<char>(file), {});
  hostkit::DecodedImage picture;
  // A height of zero is refused because showGameLogo divides by it.
  if (!hostkit::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture) ||
      picture.height == 0)
    return std::nullopt;
  return hostkit::Size{double(picture.width), double(picture.height)};
}

}  // namespace

LogoBand logoBand() {
  if (QLUtility::isiPadDevice()) return {80, 35};
  return QLBaseViewController::isLandspacePhone() ? LogoBand{40, 17.5} : LogoBand{65, 35};
}

bool showGameLogo(hostkit::ImageView& logo, double panelWidth) {
  std::optional<std::string> path =
      QLFileManage::getApplicationDataFilePath("quorlaLogo" + QLPlatformSettings::shared().appId + ".png");
  std::optional<hostkit::Size> size = pictureSize(path);
  if (!size) {
    path = QLUtility::imageInBundleWithName(QLBaseViewController::isLandspacePhone() ? "quorla_logo_landspace.png"
                                                                                     : "quorla_logo_portrait.png");
    size = pictureSize(path);
  }
  if (!size) return false;
  hostkit::Rect frame = logo.frame();
  // The height stays and the width follows the picture: 400 by 100 pixels in a view 40 high gives
  // a width of 160, and on a panel 320 wide x becomes 80.
  frame.width = frame.height * size->width / size->height;
  frame.x = (panelWidth - frame.width) / 2;
  logo.setFrame(frame);
  logo.setImage(*path);
  return true;
}

}  // namespace ql
