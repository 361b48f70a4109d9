#ifndef PLATFORM_SDK_CONTROLLER_USERCENTER_USERDETAIL_QLUSERDETAILVIEWCONTROLLER_H
#define PLATFORM_SDK_CONTROLLER_USERCENTER_USERDETAIL_QLUSERDETAILVIEWCONTROLLER_H

#include <memory>
#include <optional>
#include <string>

#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/alerts/ImagePicker.h"
#include "hostkit/ui/alerts/Pickers.h"
#include "hostkit/ui/containers/Popover.h"
#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/Toolbar.h"
#include "platform_sdk/Controller/QLBaseViewController.h"
#include "platform_sdk/Controller/ServiceSupport/ServiceForm/QLDatePickerViewController.h"
#include "platform_sdk/Model/QLCityData/QLCityData.h"

// The signed-in player's personal details: avatar, e-mail and mobile with
// their binding state, name, gender, birthday, identity number and city.
// Rows are filled from the user-info cache once, at the first appearance.
// Every edit goes to the cache first, then to the server as one profile
// change; nothing is undone when the server refuses.
class QLUserDetailViewController : public QLBaseViewController {
 public:
  static constexpr const char* kProfileImageFile = "profileImage.jpg";
  static constexpr const char* kProfileImageUrlKey = "profileimageurl";
  // The stored picture fits this box, as JPEG of this quality (0-100).
  static constexpr double kAvatarSide = 350;
  static constexpr int kAvatarQuality = 50;

  void viewDidLoad() override;
  void viewWillFirstAppear() override;
  void resetViews() override;

  // Row actions.
  void backToUserCenter();
  void bindEmail();
  void bindMobile();
  void clickNameFiled();
  void clickIDField();
  void selectGender();
  void selectBirthday();
  void selectAddress();
  void clickProfileImage();
  void changePassword();
  void clickagreementButton();
  void endEdit();

  // Profile changes and replies.
  void changeInfo(const std::string& type, const std::optional<std::string>& value);
  void changeAvatar(const std::string& jpeg);
  void finishChangeInfo(QLHttpRequest& request);
  // "头像上传成功" once the server has taken the picture.
  void finishChangeAvatar(QLHttpRequest& request);
  void sendFinish(QLHttpRequest& request);

  // The avatar: shown from the stored file or downloaded from its address.
  void downloadProfileImage(const std::string& address);
  void downloadFinish(const std::string& bytes);
  void imagePickerFinished(const hostkit::PickedImage& picked);

  std::shared_ptr<hostkit::Label> emailLabel;
  std::shared_ptr<hostkit::Button> emailBindButton;
  std::shared_ptr<hostkit::Label> mobileLabel;
  std::shared_ptr<hostkit::Button> mobliBindButton;
  std::shared_ptr<hostkit::TextField> nameField;
  std::shared_ptr<hostkit::Label> genderLabel;
  std::shared_ptr<hostkit::Label> birthdayLabel;
  std::shared_ptr<hostkit::TextField> iDField;
  std::shared_ptr<hostkit::Label> addressLabel;
  std::shared_ptr<hostkit::Button> profileImageButton;
  std::string profileImageURL;
  std::unique_ptr<hostkit::PopoverController> popController;
  std::unique_ptr<QLCityData> addressList;
  std::shared_ptr<hostkit::Control> addressPickerView;
  std::shared_ptr<hostkit::PickerView> addressPicker;
  std::shared_ptr<hostkit::Toolbar> addressPickerToolBar;
  std::shared_ptr<hostkit::View> actionSheetView;
  std::shared_ptr<QLDatePickerViewController> datePickerViewController;
  hostkit::TextField* currentInputField = nullptr;
  std::optional<std::string> changeValue;
  bool isBusy = false;

 private:
  void setViews();
  void setControls();
  void layoutAccountRow(hostkit::Label& value, hostkit::Button& row);
  // A white row with its title, calling `tap` when touched.
  std::shared_ptr<hostkit::Button> titledRow(double width, double top, const std::string& title, double titleWidth,
                                             void (QLUserDetailViewController::*tap)());
  std::shared_ptr<hostkit::TextField> addInputRow(hostkit::View& block, double top, const std::string& title,
                                                  void (QLUserDetailViewController::*tap)());
  std::shared_ptr<hostkit::Label> addActionRow(hostkit::View& block, double top, const std::string& title,
                                               void (QLUserDetailViewController::*tap)());
  void bindSuccess(const hostkit::Notification& notification);
  void sendEmailCaptcha();

  // Keeps the row's bottom above a panel of that height rising from the
  // bottom of the view, by moving the content up; undone by unshift().
  void shiftFor(const hostkit::View& row, double panelHeight, double margin);
  void unshift();
  void fieldWillBegin();
  void fieldDidBegin(hostkit::TextField& field);
  void fieldDidEnd();
  // A tap on an action row while a field is edited only ends the editing.
  bool endsEditingFirst();

  void confirmEntry(hostkit::TextField& field);
  void applyGender(bool male);
  void showTabletGenderSheet();
  void saveAddress();
  void dismissAddressPicker();
  void showAddressPicker();
  void openImagePicker(hostkit::ImagePickerSource source);
  void showProfileImage(const std::string& path);
  void setProfileImage();

  bool isChoosingSource_ = false;
  std::shared_ptr<hostkit::View> detailBlock_;
};

#endif
