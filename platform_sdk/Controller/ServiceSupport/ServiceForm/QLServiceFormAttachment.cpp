// The form's image attachment: the source sheet, the picker, and the upload
// of the chosen picture.
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLServiceFormViewController.h"

#include "platform_sdk/Controller/QLPictureChoice.h"
#include "platform_sdk/Controller/ServiceSupport/QLServiceReplies.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

constexpr int kJpegQuality = 50;

}  // namespace

void QLServiceFormViewController::startImageChoice(size_t row) {
  // The row is remembered across the sheet, the picker and the request. endUploadFile reads it to
  // know which record the reply belongs to.
  uploadCellIndexPath = hostkit::IndexPath{0, row};
  attachmentSheet_ =
      std::make_shared<hostkit::ActionSheet>(std::nullopt, std::nullopt, "取消", ql::pictureSourceTitles());
  attachmentSheet_->setTag(kAttachmentSheetTag);
  // The form owns the sheet through attachmentSheet_, so the callback must not own the form in
  // return.
  std::weak_ptr<hostkit::ViewController> weak = weak_from_this();
  attachmentSheet_->setDidDismiss([weak](hostkit::AlertView& sheet, int index) {
    if (auto self = std::static_pointer_cast<QLServiceFormViewController>(weak.lock()))
      self->actionSheetClickedButtonAtIndex(sheet, index);
  });
  attachmentSheet_->show();
}

void QLServiceFormViewController::actionSheetClickedButtonAtIndex(hostkit::AlertView& sheet, int buttonIndex) {
  if (sheet.tag() != kAttachmentSheetTag) return;
  // The source is found by the button's title, not its index, so the order of the offered sources
  // does not matter. A title that matches no source opens nothing.
  if (auto source = ql::pictureSourceTitled(sheet.buttonTitle(buttonIndex))) showModalImagePicker(*source);
}

void QLServiceFormViewController::showModalImagePicker(hostkit::ImagePickerSource source) {
  hostkit::NavigationController* navigation = navigationController();
  if (!navigation) return;
  // Whatever the form or its navigation controller still presents is closed first, without
  // animation, so that it is out of the way of the picker.
  if (presentedViewController()) dismissViewController(false);
  if (navigation->presentedViewController()) navigation->dismissViewController(false);
  auto picker = std::make_shared<hostkit::ImagePickerController>();
  picker->setSourceType(source);
  picker->setAllowsEditing(true);
  std::weak_ptr<hostkit::ViewController> weak = weak_from_this();
  picker->setDelegate({[weak](hostkit::ImagePickerController& chooser, const hostkit::PickedImage& picked) {
                         if (auto self = std::static_pointer_cast<QLServiceFormViewController>(weak.lock()))
                           self->didPickImage(chooser, picked);
                       },
                       [weak](hostkit::ImagePickerController& chooser) {
                         if (auto self = std::static_pointer_cast<QLServiceFormViewController>(weak.lock()))
                           self->closePicker(chooser);
                       }});
  // The camera is shown modally on every device and the other sources are on anything but an iPad.
  // The rest of the method is the iPad popover, which needs a row to point at.
  if (source == hostkit::ImagePickerSource::Camera || !QLUtility::isiPadDevice()) {
    ql::presentChooserModally(*navigation, picker);
    return;
  }
  // Scrolls without animation so that the offset is already final when the anchor is worked out
  // below.
  formTable->scrollToRow(*uploadCellIndexPath, hostkit::ScrollPosition::Top, false);
  popController = std::make_unique<hostkit::PopoverController>(picker);
  hostkit::Rect anchor = formTable->rectForRow(*uploadCellIndexPath);
  // Turns the row's place in the table's content into one in topBarView, the table's superview. A
  // row at 294 in a table scrolled by 250 with its frame at y 64 gives 294 + 64 - 250 = 108.
  anchor.y += formTable->frame().y - formTable->bounds().y;
  popController->presentFromRect(anchor, *topBarView, hostkit::kPopoverArrowAny, false);
}

void QLServiceFormViewController::closePicker(hostkit::ImagePickerController&) {
  ql::closeChooser(popController, navigationController());
}

void QLServiceFormViewController::didPickImage(hostkit::ImagePickerController& picker,
                                               const hostkit::PickedImage& picked) {
  closePicker(picker);
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  std::optional<std::string> bytes = ql::fittedJpeg(picked, kUploadSide, kJpegQuality);
  // Without picture bytes nothing is sent, so endUploadFile will not run. The HUD and the
  // remembered row have to be cleared here instead.
  if (!bytes) {
    QLBase::sharedInstance().hiddenHUDwithView(*view(), true);
    uploadCellIndexPath.reset();
    return;
  }
  send(QLPlatformSettings::shared().serviceCenterServer + "api/uploadfile",
       QLDict{{"QLfile", QLDict{{"value", *bytes}}}}, &QLServiceFormViewController::endUploadFile);
}

void QLServiceFormViewController::endUploadFile(QLHttpRequest& request) {
  // Taken down before the reply is looked at, so a refused or empty reply does not leave the HUD
  // up.
  QLBase::sharedInstance().hiddenHUDwithView(*view(), true);
  forgetRequest(request);
  const QLDict& reply = request.result();
  // The row is checked against the current number of fields before recordAt uses it as an index.
  if (!reply.empty() && uploadCellIndexPath && uploadCellIndexPath->row < formFields.size() &&
      ql::serviceAccepted(reply)) {
    QLDict& record = recordAt(uploadCellIndexPath->row);
    const QLDict value = QLUtility::safeObject(reply, "value").value_or(QLDict::object());
    const std::string name = QLUtility::safeString(record, "name").value_or("");
    // The reply is split in two: the file name goes into the record, where cellForRow shows it,
    // and the hash goes into the form's inputInfo, which clickSubmit sends. If either is missing,
    // the value of an earlier upload is erased.
    if (auto file = QLUtility::safeString(value, "name")) {
      record["inputInfo"] = *file;
    } else {
      record.erase("inputInfo");
    }
    if (auto hash = QLUtility::safeString(value, "hash")) {
      inputInfo[name] = *hash;
    } else {
      inputInfo.erase(name);
    }
    formTable->reloadRows({*uploadCellIndexPath}, hostkit::RowAnimation::None);
  }
  uploadCellIndexPath.reset();
}
