#ifndef HOSTKIT_UI_IMAGEPICKER_H
#define HOSTKIT_UI_IMAGEPICKER_H

#include <functional>
#include <memory>

#include "hostkit/media/ImageDecoder.h"
#include "hostkit/ui/containers/NavigationController.h"

namespace hostkit {

enum class ImagePickerSource { PhotoLibrary, Camera };

// How the picture's stored pixels must be turned (and mirrored) to stand
// upright, as a camera records it beside them.
enum class ImageOrientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

struct PickedImage {
  DecodedImage image;  // RGBA, as the decoder gives it
  ImageOrientation orientation = ImageOrientation::Up;
};

// The system's picture chooser: a navigation stack that browses the photo
// library or shows the camera, and hands back the chosen (edited) picture or
// a cancel. Headless it shows an empty page; the test driver makes the choice.
class ImagePickerController : public NavigationController {
 public:
  struct Delegate {
    std::function<void(ImagePickerController&, const PickedImage&)> didFinishPicking;
    std::function<void(ImagePickerController&)> didCancel;
  };

  ImagePickerController();

  // Whether this device offers the source; the photo library always is.
  static bool isSourceTypeAvailable(ImagePickerSource source);

  ImagePickerSource sourceType() const { return source_; }
  // False, keeping the source, when the device lacks it.
  bool setSourceType(ImagePickerSource source);
  bool allowsEditing() const { return allowsEditing_; }
  void setAllowsEditing(bool allows) { allowsEditing_ = allows; }
  void setDelegate(Delegate delegate) { delegate_ = std::move(delegate); }

  // Test driver: whether the device has a camera (none by default).
  static void setCameraAvailable(bool available);
  // Test driver: the person chose (and, with editing, cropped) a picture, or cancelled.
  void finishPicking(const PickedImage& picked);
  void cancel();

 private:
  ImagePickerSource source_ = ImagePickerSource::PhotoLibrary;
  bool allowsEditing_ = false;
  Delegate delegate_;
};

}  // namespace hostkit

#endif
