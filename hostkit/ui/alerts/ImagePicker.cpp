#include "hostkit/ui/alerts/ImagePicker.h"

#include <algorithm>

#include "hostkit/foundation/PicturesFolder.h"
#include "hostkit/media/PictureLibrary.h"
#include "hostkit/ui/alerts/PictureGrid.h"
#include "hostkit/ui/drawing/KitPalette.h"

namespace hostkit {
namespace {

bool& cameraAvailable() {
  static bool available = false;
  return available;
}

// The chooser's first page: the folder's pictures, read when it loads.
// The chooser owns the page, so the page's pointer back to it stays good.
class PicturePage : public ViewController {
 public:
  explicit PicturePage(ImagePickerController* picker) : picker_(picker) {}

 protected:
  std::shared_ptr<View> loadView() override {
    std::vector<PictureEntry> pictures;
    const std::string folder = picturesFolder();
    if (picker_->sourceType() == ImagePickerSource::PhotoLibrary) pictures = PictureLibrary::list(folder);
    ImagePickerController* picker = picker_;
    auto grid = std::make_shared<PictureGridView>(pictures, folder,
                                                  [picker](const std::string& path) { picker->pickFile(path); });
    grid->setFrame(ViewController::loadView()->frame());
    return grid;
  }

 private:
  ImagePickerController* picker_;
};

}  // namespace

ImagePickerController::ImagePickerController() : NavigationController(std::make_shared<PicturePage>(this)) {}

std::shared_ptr<View> ImagePickerController::loadView() {
  auto view = NavigationController::loadView();
  NavigationBar& bar = navigationBar();
  // Light text on a dark bar, as a black bar style shows it.
  const bool dark = bar.hasDarkTint();
  title_ = std::make_shared<Label>();
  title_->setText("照片");
  title_->setFont(Font::boldSystem(17));
  title_->setAlignment(TextAlignment::Center);
  title_->setTextColor(dark ? Color{1, 1, 1, 1} : Color{0, 0, 0, 1});
  bar.addSubview(title_);
  cancel_ = std::make_shared<Button>();
  cancel_->setTitle("取消");
  cancel_->setTitleColor(dark ? Color{1, 1, 1, 1} : palette::kTint);
  std::weak_ptr<ViewController> weak = weak_from_this();
  cancel_->addTarget([weak](Button&) {
    if (auto self = weak.lock()) static_cast<ImagePickerController&>(*self).cancel();
  });
  bar.addSubview(cancel_);
  placeBarItems();
  return view;
}

void ImagePickerController::layoutBarAndTop() {
  NavigationController::layoutBarAndTop();
  placeBarItems();
}

void ImagePickerController::placeBarItems() {
  if (!title_ || !cancel_) return;
  const double width = navigationBar().frame().width;
  title_->setFrame(Rect{80, 0, std::max(0.0, width - 160), kBarHeight});
  cancel_->setFrame(Rect{std::max(0.0, width - 70), 0, 64, kBarHeight});
}

void ImagePickerController::pickFile(const std::string& path) {
  PickedImage picked;
  // A file changed or gone since the grid was made is not picked.
  if (!PictureLibrary::load(path, picked.image)) return;
  finishPicking(picked);
}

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
