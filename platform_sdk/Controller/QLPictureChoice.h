#ifndef PLATFORM_SDK_CONTROLLER_QLPICTURECHOICE_H
#define PLATFORM_SDK_CONTROLLER_QLPICTURECHOICE_H

#include <optional>
#include <string>
#include <vector>

#include "hostkit/ui/alerts/ImagePicker.h"

// How the screens that take a picture (avatar, form attachment) offer its
// source and turn the chosen one into the bytes they store and upload.
namespace ql {

// The source sheet's buttons in order: "拍摄照片" only when the device has a
// camera, then "相册".
std::vector<std::string> pictureSourceTitles();
// The source a sheet button names; nothing for any other button.
std::optional<hostkit::ImagePickerSource> pictureSourceTitled(const std::string& title);
// The picture turned upright and fitted within side x side, as JPEG of the
// quality (0-100); nothing when it cannot be drawn or encoded.
std::optional<std::string> fittedJpeg(const hostkit::PickedImage& picked, double side, int quality);

}  // namespace ql

#endif
