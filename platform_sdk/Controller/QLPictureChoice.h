#ifndef PLATFORM_SDK_CONTROLLER_QLPICTURECHOICE_H
#define PLATFORM_SDK_CONTROLLER_QLPICTURECHOICE_H

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/ui/alerts/ImagePicker.h"
#include "hostkit/ui/containers/Popover.h"

// How the screens that take a picture (avatar, form attachment) offer its
// source, show and close the chooser, and turn the chosen picture into the
// bytes they store and upload.
namespace ql {

// The source sheet's buttons in order: "拍摄照片" only when the device has a
// camera, then "相册".
std::vector<std::string> pictureSourceTitles();
// The source a sheet button names; nothing for any other button.
std::optional<hostkit::ImagePickerSource> pictureSourceTitled(const std::string& title);
// Shows the chooser over the stack, animated, in its black bar (a black
// tint: the kit's chooser then draws its title and "取消" light).
void presentChooserModally(hostkit::NavigationController& navigation,
                           std::shared_ptr<hostkit::ImagePickerController> chooser);
// Closes the chooser wherever it shows, animated: a visible popover is
// closed and dropped, else the stack's modal chooser goes. A popover never
// makes the chooser a presented controller, so both ways are needed.
void closeChooser(std::unique_ptr<hostkit::PopoverController>& popover, hostkit::NavigationController* navigation);
// The picture turned upright and fitted within side x side, as JPEG of the
// quality (0-100); nothing when it cannot be drawn or encoded.
std::optional<std::string> fittedJpeg(const hostkit::PickedImage& picked, double side, int quality);

}  // namespace ql

#endif
