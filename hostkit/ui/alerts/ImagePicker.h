#ifndef HOSTKIT_UI_IMAGEPICKER_H
#define HOSTKIT_UI_IMAGEPICKER_H

#include <functional>
#include <memory>

#include "hostkit/media/ImageDecoder.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/views/Controls.h"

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
// library or shows the camera, and hands back the chosen picture or a
// cancel. The library is the desktop's pictures folder (picturesFolder()),
// shown when the chooser's view loads as a grid of thumbnails with their
// names; a tap on one picks it, whole and upright; the bar's "取消" cancels.
// The camera shows an empty page with the bar. The test driver may choose
// too.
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
  // The bar's cancel button (once the view has loaded).
  Button* cancelButton() const { return cancel_.get(); }
  // The picture in that file, decoded whole, is picked; nothing when it
  // cannot be read (any more).
  void pickFile(const std::string& path);

 protected:
  std::shared_ptr<View> loadView() override;
  void layoutBarAndTop() override;

 private:
  // The bar's title and cancel button, placed by the bar's width.
  void placeBarItems();

  std::shared_ptr<Label> title_;
  std::shared_ptr<Button> cancel_;
  ImagePickerSource source_ = ImagePickerSource::PhotoLibrary;
  bool allowsEditing_ = false;
  Delegate delegate_;
};

}  // namespace hostkit

#endif
