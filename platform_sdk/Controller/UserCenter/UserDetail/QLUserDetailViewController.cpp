/*
 * Builds the personal-details screen in code, fills it from the user-info cache and keeps the
 * edited row clear of the keyboard. Loading creates the rows empty; the first appearance writes
 * their values and then lays out the two account rows, whose widths depend on those values. Row
 * taps either push another screen or focus a text field. The focus callbacks share
 * currentInputField and isBusy, and rely on the old field's end arriving before the new field's
 * begin. A successful phone binding comes back as a notification and refreshes the mobile row.
 */
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"

#include <algorithm>

#include "hostkit/ui/input/Animation.h"
#include "platform_sdk/Controller/PasswordViewController/QLUserCenterChangePasswordViewController.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLInputValidateCodeViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLAgreementViewController.h"
#include "platform_sdk/Controller/UserCenter/QLEmailVerification.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "platform_sdk/Model/UserCenterModel/QLUserDetailRows.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLExtensions.h"
#include "platform_sdk/Utils/QLTextRules.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/QLLeftTitleButton/QLLeftTitleButton.h"
#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

namespace {

using hostkit::Rect;

constexpr double kRowHeight = 44;
constexpr double kShiftDuration = 0.3;
const hostkit::Color kWhite{1, 1, 1, 1};
const hostkit::Color kTitleGrey{0.2, 0.2, 0.2, 1};
const hostkit::Color kValueGrey{0.4, 0.4, 0.4, 1};

// A text field that tells the screen a tap is about to focus it, so the
// field losing focus meanwhile keeps the content where it is.
class DetailField : public hostkit::TextField {
 public:
  using hostkit::TextField::TextField;
  std::function<void()> willBegin;
  // The callback has to run before the base tap, because focusing this field ends editing in the
  // other one and that end handler reads isBusy. A field that already has focus skips it: no begin
  // event would follow to clear the flag.
  void tapped() override {
    if (!isFirstResponder() && willBegin) willBegin();
    hostkit::TextField::tapped();
  }
};

std::shared_ptr<hostkit::Label> rowLabel(const Rect& frame, const std::string& text, const hostkit::Color& color) {
  auto label = std::make_shared<hostkit::Label>(frame);
  label->setText(text);
  label->setFont(hostkit::Font::system(16));
  label->setTextColor(color);
  return label;
}

std::shared_ptr<hostkit::Button> whiteRow(const Rect& frame) {
  auto row = std::make_shared<hostkit::Button>(frame);
  row->setBackgroundColor(kWhite);
  row->setAutoresizingMask(hostkit::kFlexibleWidth);
  return row;
}

}  // namespace

// Order matters here. setViews() takes its width from the top bar and adds to the scroll view, so
// both come first, and the city table must exist before setControls() looks up a city name.
void QLUserDetailViewController::viewDidLoad() {
  QLBaseViewController::viewDidLoad();
  topBarView->setTitleWithString("个人信息");
  topBarView->setLeftButtonWithTitle("用户中心", [this] { backToUserCenter(); });
  setBackScrollView();
  endEditWithTarget([this] { endEdit(); });
  addressList = std::make_unique<QLCityData>();
  setViews();
  observe("QLPhone_bind_success", [this](const hostkit::Notification& note) { bindSuccess(note); });
}

// Values are written here and not in viewDidLoad(), so returning from a pushed screen does not
// overwrite what the rows show by then. Later changes have to update their own row, as
// bindSuccess() does.
void QLUserDetailViewController::viewWillFirstAppear() { setControls(); }

void QLUserDetailViewController::setViews() {
  const double width = topBarView->bounds().width;
  const double side = QLUtility::isiPadDevice() ? 120 : 70;
  profileImageButton = std::make_shared<hostkit::Button>(Rect{(width - side) / 2, 44 + 25, side, side});
  profileImageButton->setAutoresizingMask(hostkit::kFlexibleLeftMargin | hostkit::kFlexibleRightMargin);
  profileImageButton->addTarget([this](hostkit::Button&) { clickProfileImage(); });
  setProfileImage();
  backScrollView->addSubview(profileImageButton);

  // The picture starts at 69, so this leaves 25 points below it. With a side of 70 it ends at 139
  // and the first row starts at 164; on iPad, with 120, the rows start at 214.
  double top = 44 + side + 50;
  // Each call places a row at the current top and moves top down by one row height, so the order
  // of calls is the order on screen. The new value label is handed back through the reference,
  // while the button's own title is left free for the binding state.
  const auto accountRow = [&](const std::string& title, std::shared_ptr<hostkit::Label>& value,
                              void (QLUserDetailViewController::*tap)()) {
    auto row = whiteRow({0, top, width, kRowHeight});
    row->setTitleFont(hostkit::Font::system(14));
    row->setTitleColor(ql::rgb(255, 102, 0));
    row->addTarget([this, tap](hostkit::Button&) { (this->*tap)(); });
    row->addSubview(rowLabel({10, 11, 40, 22}, title, kTitleGrey));
    value = rowLabel({50, 11, width - 60, 22}, "", kValueGrey);
    value->setAlignment(hostkit::TextAlignment::Right);
    value->setAdjustsFontSizeToFitWidth(true);
    value->setMinimumFontSize(12);
    row->addSubview(value);
    row->addSubview(std::make_shared<QLOnePointLine>(Rect{0, kRowHeight - 1, width, 1}));
    backScrollView->addSubview(row);
    top += kRowHeight;
    return row;
  };
  emailBindButton = accountRow("邮箱", emailLabel, &QLUserDetailViewController::bindEmail);
  mobliBindButton = accountRow("手机", mobileLabel, &QLUserDetailViewController::bindMobile);

  // Five rows of 44 make 220, and the last point holds the closing line. On a phone the account
  // rows end at 252, so the block covers 262 to 483.
  detailBlock_ = std::make_shared<hostkit::View>(Rect{0, top + 10, width, 221});
  detailBlock_->setBackgroundColor(kWhite);
  detailBlock_->setAutoresizingMask(hostkit::kFlexibleWidth);
  detailBlock_->addSubview(std::make_shared<QLOnePointLine>(Rect{0, 0, width, 1}));
  nameField = addInputRow(*detailBlock_, 0, "姓名", &QLUserDetailViewController::clickNameFiled);
  genderLabel = addActionRow(*detailBlock_, 44, "性别", &QLUserDetailViewController::selectGender);
  birthdayLabel = addActionRow(*detailBlock_, 88, "生日", &QLUserDetailViewController::selectBirthday);
  iDField = addInputRow(*detailBlock_, 132, "身份证", &QLUserDetailViewController::clickIDField);
  iDField->setKeyboardType(hostkit::KeyboardType::NumbersAndPunctuation);
  ql::limitLength(*iDField, 18);
  addressLabel = addActionRow(*detailBlock_, 176, "居住地", &QLUserDetailViewController::selectAddress);
  // Separators between rows are inset by 10 to line up with the titles; the block's first and last
  // lines run the full width.
  for (double line : {44.0, 88.0, 132.0, 176.0})
    detailBlock_->addSubview(std::make_shared<QLOnePointLine>(Rect{10, line, width - 10, 1}));
  detailBlock_->addSubview(std::make_shared<QLOnePointLine>(Rect{0, 220, width, 1}));
  backScrollView->addSubview(detailBlock_);

  const double passwordTop = ql::bottom(*detailBlock_) + 10;
  auto password = QLLeftTitleButton::getButtonWithFrame({0, passwordTop, width, kRowHeight}, "修改密码");
  password->setTitleFont(hostkit::Font::system(16));
  password->setTitleColor(kTitleGrey);
  password->addTarget([this](hostkit::Button&) { changePassword(); });
  backScrollView->addSubview(password);
  auto agreement = std::make_shared<hostkit::Button>(Rect{0, passwordTop + kRowHeight + 5, width, kRowHeight});
  agreement->setTitle("《用户隐私和保护协议》");
  agreement->setTitleFont(hostkit::Font::system(14));
  agreement->setTitleColor({0.6, 0.6, 0.6, 1});
  agreement->setAutoresizingMask(hostkit::kFlexibleWidth);
  agreement->addTarget([this](hostkit::Button&) { clickagreementButton(); });
  backScrollView->addSubview(agreement);
  // The agreement row ends 93 points below passwordTop (44 + 5 + 44), so 124 leaves 31 points of
  // free space under it when scrolled to the end.
  backScrollView->setContentSize({width, passwordTop + 124});
}

std::shared_ptr<hostkit::Button> QLUserDetailViewController::titledRow(double width, double top,
                                                                     const std::string& title, double titleWidth,
                                                                     void (QLUserDetailViewController::*tap)()) {
  auto row = whiteRow({0, top, width, kRowHeight});
  row->addTarget([this, tap](hostkit::Button&) { (this->*tap)(); });
  row->addSubview(rowLabel({10, 11, titleWidth, 22}, title, kTitleGrey));
  return row;
}

std::shared_ptr<hostkit::TextField> QLUserDetailViewController::addInputRow(hostkit::View& block, double top,
                                                                           const std::string& title,
                                                                           void (QLUserDetailViewController::*tap)()) {
  const double width = block.bounds().width;
  // Measured in the font rowLabel() uses, so the title label is just wide enough. For a title 32
  // wide in a 320 row, the field starts at 52 and is 258 wide, ending 10 points from the right
  // edge.
  const double titleWidth = ql::textSize(title, hostkit::Font::system(16)).width;
  auto row = titledRow(width, top, title, titleWidth, tap);
  auto field = std::make_shared<DetailField>(Rect{titleWidth + 20, 10, width - titleWidth - 30, 24});
  field->setAlignment(hostkit::TextAlignment::Right);
  field->setFontSize(16);
  field->setTextColor(kValueGrey);
  field->setAdjustsFontSizeToFitWidth(true);
  field->setMinimumFontSize(12);
  field->setClearsWhileEditing(true);
  field->setReturnKey(hostkit::ReturnKey::Done);
  field->setAutoresizingMask(hostkit::kFlexibleWidth);
  // Set while the pointer still has the DetailField type; callers get a plain TextField, which has
  // no willBegin.
  field->willBegin = [this] { fieldWillBegin(); };
  // The callback is stored in the field itself, so it holds a raw pointer. A shared_ptr there
  // would make the field own itself and never be freed.
  hostkit::TextField* raw = field.get();
  field->setDidBeginEditing([this, raw] { fieldDidBegin(*raw); });
  field->setDidEndEditing([this] { fieldDidEnd(); });
  field->setShouldReturn([this](hostkit::TextField& edited) {
    confirmEntry(edited);
    return true;
  });
  row->addSubview(field);
  block.addSubview(row);
  return field;
}

std::shared_ptr<hostkit::Label> QLUserDetailViewController::addActionRow(hostkit::View& block, double top,
                                                                        const std::string& title,
                                                                        void (QLUserDetailViewController::*tap)()) {
  const double width = block.bounds().width;
  const double titleWidth = ql::textSize(title, hostkit::Font::system(16)).width;
  auto row = titledRow(width, top, title, titleWidth, tap);
  auto chevron = std::make_shared<hostkit::ImageView>(Rect{width - 23, 18, 13, 8});
  chevron->setImage(QLUtility::imageInBundleWithName("user_center_action.png").value_or(""));
  chevron->setAutoresizingMask(hostkit::kFlexibleLeftMargin);
  row->addSubview(chevron);
  // The value ends at width - 33, which is 10 points before the arrow at width - 23. The arrow is
  // 13 wide and so keeps the same 10 point margin at the right edge.
  auto value = rowLabel({titleWidth + 20, 11, width - titleWidth - 53, 22}, "", kValueGrey);
  value->setAlignment(hostkit::TextAlignment::Right);
  value->setAutoresizingMask(hostkit::kFlexibleWidth);
  row->addSubview(value);
  block.addSubview(row);
  return value;
}

void QLUserDetailViewController::setControls() {
  // The rows object turns the cached record into display text. The lambda supplies the city name
  // for a stored key, and a key the table does not know gives an empty text.
  const QLUserDetailRows rows = QLUserDetailRows::fromUserInfo(
      QLUserInfoManager::sharedUserInfo().userInfo(),
      [this](const std::string& key) { return addressList->cityForKey(key).value_or(""); });
  mobileLabel->setText(rows.mobile);
  mobliBindButton->setTitle(rows.mobileState());
  emailLabel->setText(rows.email);
  emailBindButton->setTitle(rows.emailState());
  // A verified address needs no further action, so its row stops taking taps. The mobile row stays
  // enabled, since a bound number can still be exchanged.
  emailBindButton->setEnabled(!rows.emailVerified);
  nameField->setText(rows.truename);
  genderLabel->setText(rows.gender);
  birthdayLabel->setText(rows.birthday);
  iDField->setText(rows.idcard);
  addressLabel->setText(rows.city);
  // Has to follow the texts above: the space left for each value is worked out from the width of
  // the state title next to it.
  resetViews();
  downloadProfileImage(rows.avatar);
}

void QLUserDetailViewController::resetViews() {
  // A layout request may come before setViews() has run. The account labels are created together
  // there, so testing one of them is enough.
  if (!emailLabel) return;
  layoutAccountRow(*emailLabel, *emailBindButton);
  layoutAccountRow(*mobileLabel, *mobliBindButton);
}

// The state title stands 10 points from the right edge; the value ends 10
// points before it.
void QLUserDetailViewController::layoutAccountRow(hostkit::Label& value, hostkit::Button& row) {
  // With a row 320 wide and a state title of 60, the left inset is 250 and the title ends at 310.
  // The value starts at 50 and gets 320 - 60 - 20 - 50 = 190, ending at 240.
  const double stateWidth = ql::textSize(row.title(), row.titleFont()).width;
  const double width = row.bounds().width;
  row.setTitleEdgeInsets({0, width - stateWidth - 10, 0, 10});
  const double valueWidth = width - stateWidth - 20 - ql::left(value);
  // When a long state title leaves no room, the label keeps its previous width instead of getting
  // a zero or negative one.
  if (valueWidth > 0) ql::setWidth(value, valueWidth);
}

void QLUserDetailViewController::backToUserCenter() { navigationController()->popViewController(true); }

void QLUserDetailViewController::endEdit() {
  if (currentInputField) currentInputField->resignFirstResponder();
}

void QLUserDetailViewController::bindEmail() {
  // The question may be answered after this screen has gone, so the callback holds it weakly and
  // does nothing then. The cast is sound because the pointer was taken from this very object.
  std::weak_ptr<ViewController> weak = weak_from_this();
  ql::askToSendVerificationMail([weak] {
    if (auto self = weak.lock()) static_cast<QLUserDetailViewController&>(*self).sendEmailCaptcha();
  });
}

void QLUserDetailViewController::sendEmailCaptcha() {
  QLBase::sharedInstance().showHUDwithView(*view(), true);
  send(QLPlatformSettings::shared().serverDomain + "api/send-captcha", ql::verificationMailBody(),
       &QLUserDetailViewController::sendFinish);
}

void QLUserDetailViewController::sendFinish(QLHttpRequest& request) { ql::verificationMailSent(*view(), request); }

void QLUserDetailViewController::bindMobile() {
  std::shared_ptr<QLBaseViewController> next;
  // The label decides which way to go: a number already shown leads to the code screen for that
  // number, an empty one to the binding screen. bindSuccess() updates the label, so the next tap
  // takes the first branch.
  if (!mobileLabel->text().empty()) {
    auto code = std::make_shared<QLInputValidateCodeViewController>();
    code->mobileNumber = mobileLabel->text();
    code->validateType = 3;
    next = code;
  } else {
    auto bind = std::make_shared<QLBindPhoneViewController>();
    bind->bindType = 0;
    next = bind;
  }
  next->backTitle = "个人信息";
  navigationController()->pushViewController(next, true);
}

void QLUserDetailViewController::bindSuccess(const hostkit::Notification& notification) {
  // A notification without a number (a binding screen left without binding) changes nothing.
  const std::string number = notification.userInfo.get("newPhoneNumber");
  if (number.empty()) return;
  // The cache is updated along with the row, so a screen built later from it shows the new number
  // too. The layout is redone because the new state title may have another width.
  QLUserInfoManager::sharedUserInfo().setMobileNumber(number);
  mobileLabel->setText(number);
  mobliBindButton->setTitle("换绑手机");
  resetViews();
}

// A tap anywhere on the row counts as a tap on the field. Going through tapped(), which
// DetailField overrides, keeps the willBegin step; focusing the field directly would skip it.
void QLUserDetailViewController::clickNameFiled() { nameField->tapped(); }

void QLUserDetailViewController::clickIDField() { iDField->tapped(); }

void QLUserDetailViewController::changePassword() {
  navigationController()->pushViewController(std::make_shared<QLUserCenterChangePasswordViewController>(), true);
}

void QLUserDetailViewController::clickagreementButton() {
  auto agreement = std::make_shared<QLAgreementViewController>();
  agreement->agreementType = "privacy_agreement";
  navigationController()->pushViewController(agreement, true);
}

void QLUserDetailViewController::shiftFor(const hostkit::View& row, double panelHeight, double margin) {
  // The row as it stands now, the content's shift included, so a shift
  // already made is not made again.
  const Rect frame = row.frameIn(*view());
  const double bottom = frame.y + frame.height;
  // Negative room is how far the row must rise. In a view 480 high with a panel of 216, a row
  // ending at 400 and a margin of 30, room is -166. After that move the row ends at 234 and room
  // is 0, so a repeated call moves nothing.
  const double room = view()->bounds().height - panelHeight - bottom - margin;
  if (room >= 0) {
    // Nothing will animate, so the flag is cleared at once. Left set, it would make fieldDidEnd()
    // skip unshift() and the content would stay raised.
    isBusy = false;
    return;
  }
  // Room is added to the shift already in place. From -166, a row ending 44 points lower than the
  // limit gives -210. Content is only raised here; lowering it is left to unshift().
  const double moved = backScrollView->transform().ty + room;
  std::weak_ptr<ViewController> weak = weak_from_this();
  // The first block captures locals by reference and so relies on running before animate()
  // returns. The completion comes later, possibly after the screen is gone, hence its weak
  // pointer.
  hostkit::Animation::animate(
      kShiftDuration, [&] { backScrollView->setTransform(hostkit::Transform::translation(0, moved)); },
      [weak] {
        if (auto self = weak.lock()) static_cast<QLUserDetailViewController&>(*self).isBusy = false;
      });
}

void QLUserDetailViewController::unshift() {
  // Going back to identity clears the whole shift at once, however many fields added to it.
  hostkit::Animation::animate(kShiftDuration,
                              [&] { backScrollView->setTransform(hostkit::Transform::identity()); });
}

// Moving from the name to the identity number runs: flag set here, name field ends and leaves the
// content raised, identity field begins and shifts by what is still needed, flag cleared.
void QLUserDetailViewController::fieldWillBegin() { isBusy = true; }

void QLUserDetailViewController::fieldDidBegin(hostkit::TextField& field) {
  currentInputField = &field;
  const double keyboard = keyboardCover();
  if (keyboard == 0) {
    isBusy = false;  // nothing to move out of the way
    return;
  }
  // The field's superview is its white row, so the whole row, not just the text, is kept 30 points
  // above the keyboard.
  shiftFor(*field.superview(), keyboard, 30);
}

void QLUserDetailViewController::fieldDidEnd() {
  currentInputField = nullptr;
  // With the flag clear, no other field is taking over, so the content goes back down.
  if (!isBusy) unshift();
}

bool QLUserDetailViewController::endsEditingFirst() {
  if (!currentInputField) return false;
  // currentInputField is cleared by the field's end callback, not here. A true result tells the
  // caller to drop this tap; the next one finds no field in edit and goes through.
  endEdit();
  return true;
}
