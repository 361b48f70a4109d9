#include "hostkit/ui/alerts/ImagePicker.h"

namespace hostkit {
namespace {

bool& cameraAvailable() {
  static bool available = false;
  return available;
}

}  // namespace

ImagePickerController::ImagePickerController() : NavigationController(std::make_shared<ViewController>()) {}

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSource source) {
  return source == ImagePickerSource::PhotoLibrary || cameraAvailable();
}

bool ImagePickerController::setSourceType(ImagePickerSource source) {
  if (!isSourceTypeAvailable(source)) return false;
  source_ = source;
  return true;
}

void ImagePickerController::setCameraAvailable(bool available) { cameraAvailable() = available; }

void ImagePickerController::finishPicking(const PickedImage& picked) {
  // The delegate usually dismisses the picker: keep it alive through the call.
  auto self = shared_from_this();
  if (delegate_.didFinishPicking) delegate_.didFinishPicking(*this, picked);
}

void ImagePickerController::cancel() {
  auto self = shared_from_this();
  if (delegate_.didCancel) delegate_.didCancel(*this);
}

}  // namespace hostkit
