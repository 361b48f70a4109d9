// The avatar of the personal-details screen: shown from the stored picture
// or downloaded from its address; taken anew from the camera or the photo
// library, scaled, stored and uploaded.
#include <fstream>
#include <iterator>

#include "hostkit/foundation/AtomicFileWriter.h"
#include "hostkit/foundation/UserDefaults.h"
#include "hostkit/media/ImageDecoder.h"
#include "platform_sdk/Controller/QLPictureChoice.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Model/QLFileManage/QLFileManage.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLTextRules.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

std::string imagePath() {
  return QLFileManage::getApplicationDataFilePath(QLUserDetailViewController::kProfileImageFile);
}

bool isPicture(const std::string& bytes) {
  hostkit::DecodedImage image;
  return hostkit::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image);
}

// A missing or unreadable file counts as no picture, the same as one that doesn't decode.
bool fileHoldsPicture() {
  std::ifstream file(imagePath(), std::ios::binary);
  return file && isPicture(std::string(std::istreambuf_iterator<char>(file), {}));
}

// The stored string tells where the picture file came from: its web address after a download, or
// the account's user name after a picture was chosen on this screen.
std::optional<std::string> savedAddress() {
  return hostkit::UserDefaults::standard().stringForKey(QLUserDetailViewController::kProfileImageUrlKey);
}

}  // namespace

void QLUserDetailViewController::setProfileImage() {
  const std::optional<std::string> icon =
      QLUtility::isiPadDevice() ? QLUtility::imageInBundleWithName("profile_icon180x.png") : getImage("profile_icon");
  profileImageButton->setBackgroundImage(icon.value_or(""));
}

void QLUserDetailViewController::showProfileImage(const std::string& path) {
  profileImageButton->setBackgroundImage(path);
}

void QLUserDetailViewController::downloadProfileImage(const std::string& address) {
  const std::optional<std::string> saved = savedAddress();
  // Kept now because downloadFinish receives only the bytes and stores this address beside the
  // file.
  profileImageURL = address;
  // No address from the details, but the stored mark is this account's name: the file is a picture
  // chosen here. Nothing could be downloaded without an address, so the method ends whether or not
  // the file still decodes.
  if (address.empty() && saved && *saved == QLUser::sharedPlatform().username.value_or("")) {
    if (fileHoldsPicture()) showProfileImage(imagePath());
    return;
  }
  // The file already belongs to this address and needs no download. This also matches when the
  // address is the user name that imagePickerFinished put into the details as the avatar.
  if (saved == address && fileHoldsPicture()) {
    showProfileImage(imagePath());
    return;
  }
  // Anything else, an empty string or a bare user name included, can't be fetched, and the button
  // keeps the image it has.
  if (!ql::isWebAddress(address)) return;
  std::weak_ptr<ViewController> weak = weak_from_this();
  // Held weakly: a screen gone before the picture arrives hears nothing.
  QLBase::sharedInstance().downtWithURL(
      address, weak,
      [weak](const std::string& bytes) {
        if (auto self = weak.lock()) static_cast<QLUserDetailViewController&>(*self).downloadFinish(bytes);
      },
      [] {});
}

void QLUserDetailViewController::downloadFinish(const std::string& bytes) {
  // An error page is no picture: the default icon stays and the file is kept.
  if (!isPicture(bytes)) return;
  // The file is written before its address is stored. If the write fails, the stored mark still
  // describes the file that was there before.
  if (!hostkit::writeFileAtomically(imagePath(), bytes.data(), bytes.size(), 0644)) return;
  hostkit::UserDefaults::standard().setString(kProfileImageUrlKey, profileImageURL);
  showProfileImage(imagePath());
}

void QLUserDetailViewController::clickProfileImage() {
  // One sheet at a time: the flag is set before the sheet shows and cleared when it is dismissed,
  // by cancel as well, so a second tap in between does nothing.
  if (isChoosingSource_) return;
  isChoosingSource_ = true;
  auto sheet = std::make_shared<hostkit::ActionSheet>(std::nullopt, std::nullopt, "取消", ql::pictureSourceTitles());
  std::weak_ptr<ViewController> weak = weak_from_this();
  sheet->setDidDismiss([weak](hostkit::AlertView& shown, int index) {
    auto self = std::static_pointer_cast<QLUserDetailViewController>(weak.lock());
    if (!self) return;
    self->isChoosingSource_ = false;
    // The source is found by the button's title, not its index; a title that stands for no source
    // opens nothing.
    if (auto source = ql::pictureSourceTitled(shown.buttonTitle(index))) self->openImagePicker(*source);
  });
  sheet->show();
}

void QLUserDetailViewController::openImagePicker(hostkit::ImagePickerSource source) {
  // Whatever is still presented is dismissed without animation to make room for the picker.
  if (presentedViewController()) dismissViewController(false);
  auto picker = std::make_shared<hostkit::ImagePickerController>();
  picker->setSourceType(source);
  picker->setAllowsEditing(true);
  std::weak_ptr<ViewController> weak = weak_from_this();
  picker->setDelegate({[weak](hostkit::ImagePickerController&, const hostkit::PickedImage& picked) {
                         if (auto self = weak.lock())
                           static_cast<QLUserDetailViewController&>(*self).imagePickerFinished(picked);
                       },
                       [weak](hostkit::ImagePickerController&) {
                         if (auto self = std::static_pointer_cast<QLUserDetailViewController>(weak.lock()))
                           ql::closeChooser(self->popController, self->navigationController());
                       }});
  // On a tablet the photo library opens in a popover pointing at the avatar button; the camera,
  // and both sources on a phone, open modally. The popover is kept in popController because it has
  // to outlive this method, and closeChooser gets it when the picker finishes or is cancelled.
  if (QLUtility::isiPadDevice() && source == hostkit::ImagePickerSource::PhotoLibrary) {
    popController = std::make_unique<hostkit::PopoverController>(picker);
    popController->presentFromRect(profileImageButton->frame(), *profileImageButton->superview(),
                                   hostkit::kPopoverArrowUp, true);
    return;
  }
  ql::presentChooserModally(*navigationController(), picker);
}

void QLUserDetailViewController::imagePickerFinished(const hostkit::PickedImage& picked) {
  // Closed before the picture is processed, so the chooser also goes away when no JPEG can be
  // made.
  ql::closeChooser(popController, navigationController());

  const std::optional<std::string> jpeg = ql::fittedJpeg(picked, kAvatarSide, kAvatarQuality);
  if (!jpeg) return;
  // Storing and uploading don't depend on each other: if the write fails, the screen, the mark and
  // the cached details stay as they were, but the picture is still uploaded.
  if (hostkit::writeFileAtomically(imagePath(), jpeg->data(), jpeg->size(), 0644)) {
    // The user name stands in for the address the server hasn't given yet. For the account "user1"
    // both the stored mark and the cached avatar become "user1", and downloadProfileImage then
    // shows the file for "user1" or for an empty address without a download.
    profileImageURL = QLUser::sharedPlatform().username.value_or("");
    hostkit::UserDefaults::standard().setString(kProfileImageUrlKey, profileImageURL);
    QLUserInfoManager::sharedUserInfo().updateInfoWithKey("avatar", QLDict(profileImageURL));
    showProfileImage(imagePath());
  }
  changeAvatar(*jpeg);
}

void QLUserDetailViewController::changeAvatar(const std::string& jpeg) {
  QLDict body{{"type", "avatar"}};
  // Bytes, not text: the request sends the entry as a file part as it is.
  body["QLfile"] = QLDict::object();
  body["QLfile"]["value"] = jpeg;
  send(QLPlatformSettings::shared().serverDomain + "api/change-info", body,
       &QLUserDetailViewController::finishChangeAvatar);
}

void QLUserDetailViewController::finishChangeAvatar(QLHttpRequest& request) {
  // Without a reply nothing is said here; the new picture is already on the screen.
  if (request.result().empty()) return;
  // Only an upload the server took is reported as done.
  if (ql::succeeded(request.result()))
    ql::toast("头像上传成功");
  else
    ql::toastDescription(request.result());
}
