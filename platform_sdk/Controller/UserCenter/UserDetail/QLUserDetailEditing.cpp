// The profile edits of the personal-details screen: name and identity
// number with their confirmation, gender, birthday and city.
#include <cmath>

#include "hostkit/ui/input/Animation.h"
#include "platform_sdk/Controller/QLScreenReplies.h"
#include "platform_sdk/Controller/UserCenter/UserDetail/QLUserDetailViewController.h"
#include "platform_sdk/Model/Platform/QLPlatformSettings.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "platform_sdk/Utils/QLTextRules.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

using hostkit::Rect;

// The tablet's gender sheet and the city wheel slide in (the wheel also out) eased in.
constexpr double kSlideDuration = 0.3;
constexpr hostkit::AnimationCurve kSlideCurve = hostkit::AnimationCurve::EaseIn;
const hostkit::Color kClear{0, 0, 0, 0};
const hostkit::Color kSheetGrey{0.965, 0.965, 0.965, 1};
const hostkit::Color kSheetBlue{0, 0.478, 1, 1};

// A key missing from the cached details reads as an empty string, so callers can put the result
// straight into a field.
std::string cachedText(const std::string& key) {
  return QLUtility::safeString(QLUserInfoManager::sharedUserInfo().userInfo(), key).value_or("");
}

// Runs `action` with the title of the pressed button, provided the screen still exists. The alert
// holds the screen weakly, so an open alert doesn't keep it alive.
template <class Screen>
void onDismiss(hostkit::AlertView& alert, const std::shared_ptr<Screen>& screen,
               std::function<void(Screen&, const std::string& button)> action) {
  std::weak_ptr<Screen> weak = screen;
  alert.setDidDismiss([weak, action](hostkit::AlertView& shown, int index) {
    if (auto self = weak.lock()) action(*self, shown.buttonTitle(index));
  });
}

}  // namespace

void QLUserDetailViewController::changeInfo(const std::string& type, const std::optional<std::string>& value) {
  // The cached details change before the request is sent, so cachedText already gives the new
  // value while the server is still working. Without a value the cache gets none either, and the
  // body carries only the type.
  QLUserInfoManager::sharedUserInfo().updateInfoWithKey(type, value ? std::optional<QLDict>(*value) : std::nullopt);
  QLDict body{{"type", type}};
  if (value) body["value"] = *value;
  send(QLPlatformSettings::shared().serverDomain + "api/change-info", body,
       &QLUserDetailViewController::finishChangeInfo);
}

void QLUserDetailViewController::finishChangeInfo(QLHttpRequest& request) {
  // No reply and an accepted edit both pass silently; only a refusal is toasted.
  if (request.result().empty()) return;
  if (!ql::succeeded(request.result())) ql::toastDescription(request.result());
}

void QLUserDetailViewController::confirmEntry(hostkit::TextField& field) {
  // The field is told apart by its address: nameField is the name, and any other field is treated
  // as the identity number.
  const bool isName = &field == nameField.get();
  const std::string key = isName ? "truename" : "idcard";
  // The entry is kept in changeValue until the alert is answered, because the handler puts the
  // field's text back from the cache.
  changeValue = field.text();
  const bool valid = isName ? ql::isChinese(*changeValue) : ql::validateIdentityCard(*changeValue);
  auto self = std::static_pointer_cast<QLUserDetailViewController>(shared_from_this());
  hostkit::TextField* edited = &field;
  if (valid) {
    auto alert = std::make_shared<hostkit::AlertView>(
        "", (isName ? "请确认姓名：" : "请确认身份证号：") + *changeValue + "，为账号归属依据", "取消",
        std::vector<std::string>{"确定"});
    // `edited` is a bare pointer; the handler touches it only after onDismiss has found the screen
    // still alive.
    onDismiss<QLUserDetailViewController>(
        *alert, self, [key, edited](QLUserDetailViewController& screen, const std::string& button) {
          if (button == "确定") {
            // This has to come before the field is refilled below. After "确定" the cache holds the
            // new value and the field shows it; after "取消" the same line brings the former value
            // back.
            screen.changeInfo(key, screen.changeValue);
            screen.changeValue.reset();
          }
          edited->setText(cachedText(key));
        });
    alert->show();
  } else {
    // The stored value comes back rather than an empty field that looks as if it were saved.
    field.setText(cachedText(key));
    auto alert = std::make_shared<hostkit::AlertView>(
        "提示", isName ? "请输入中文姓名" : "您输入的不是有效的身份证号码", "取消", std::vector<std::string>{"确定"});
    alert->show();
  }
  field.resignFirstResponder();
}

void QLUserDetailViewController::selectGender() {
  // A true result uses up the tap and no chooser opens; birthday and city begin with the same
  // test.
  if (endsEditingFirst()) return;
  if (QLUtility::isiPadDevice()) return showTabletGenderSheet();
  auto sheet = std::make_shared<hostkit::ActionSheet>(std::nullopt, std::nullopt, "取消",
                                                      std::vector<std::string>{"男", "女"});
  onDismiss<QLUserDetailViewController>(
      *sheet, std::static_pointer_cast<QLUserDetailViewController>(shared_from_this()),
      [](QLUserDetailViewController& screen, const std::string& button) {
        // The cancel button's title matches neither, so the gender stays.
        if (button == "男" || button == "女") screen.applyGender(button == "男");
      });
  sheet->show();
}

void QLUserDetailViewController::applyGender(bool male) {
  genderLabel->setText(male ? "男" : "女");
  // The request and the cache carry a code rather than the label's text: "2" for "男" and "1" for
  // "女".
  changeInfo("sex", male ? "2" : "1");
}

void QLUserDetailViewController::showTabletGenderSheet() {
  const Rect bounds = view()->bounds();
  auto overlay = std::make_shared<hostkit::Control>(bounds);
  overlay->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleHeight);
  actionSheetView = overlay;
  // The close handlers are stored inside the overlay and its subviews. A strong pointer in them
  // would make the overlay own itself and never be freed.
  std::weak_ptr<hostkit::View> weakOverlay = overlay;
  const auto close = [weakOverlay] {
    if (auto shown = weakOverlay.lock()) shown->removeFromSuperview();
  };
  // A tap on the dimmed area around the buttons closes the sheet without a choice.
  overlay->addAction(hostkit::ControlEvent::TouchUpInside, [close](hostkit::Control&) { close(); });

  // 89 is two 44-point buttons and the 1-point line between them. In a view 768 high the panel
  // covers 619 to 708 and the cancel button 716 to 760, with 8 points between them and 8 below.
  auto panel = std::make_shared<hostkit::View>(Rect{8, bounds.height - 149, bounds.width - 16, 89});
  panel->setBackgroundColor(kSheetGrey);
  panel->setCornerRadius(10);
  const auto choice = [&](const std::string& title, double top, bool male) {
    auto button = std::make_shared<hostkit::Button>(Rect{0, top, bounds.width - 16, 44});
    button->setTitle(title);
    button->setTitleColor(kSheetBlue);
    // `close` and `male` are copied: the tap comes after this method has returned, when references
    // to its locals would no longer be valid.
    button->addTarget([this, close, male](hostkit::Button&) {
      close();
      applyGender(male);
    });
    panel->addSubview(button);
  };
  choice("男", 0, true);
  choice("女", 45, false);
  auto line = std::make_shared<hostkit::View>(Rect{0, 44, bounds.width - 16, 1});
  line->setBackgroundColor({0.827, 0.827, 0.843, 1});
  panel->addSubview(line);
  auto cancel = std::make_shared<hostkit::Button>(Rect{8, bounds.height - 52, bounds.width - 16, 44});
  cancel->setTitle("取消");
  cancel->setTitleColor(kSheetBlue);
  cancel->setBackgroundColor(kSheetGrey);
  cancel->setCornerRadius(10);
  cancel->addTarget([close](hostkit::Button&) { close(); });
  overlay->addSubview(panel);
  overlay->addSubview(cancel);
  view()->addSubview(overlay);

  // The final frames are noted first, then both parts are moved 89 points down and animated back
  // to them while the background darkens.
  const Rect panelShown = panel->frame();
  const Rect cancelShown = cancel->frame();
  overlay->setBackgroundColor(kClear);
  panel->setFrame({panelShown.x, panelShown.y + 89, panelShown.width, panelShown.height});
  cancel->setFrame({cancelShown.x, cancelShown.y + 89, cancelShown.width, cancelShown.height});
  hostkit::Animation::animate(
      kSlideDuration,
      [&] {
        panel->setFrame(panelShown);
        cancel->setFrame(cancelShown);
        overlay->setBackgroundColor({0, 0, 0, 0.5});
      },
      {}, kSlideCurve);
}

void QLUserDetailViewController::selectBirthday() {
  if (endsEditingFirst()) return;
  const bool landscape = isLandspace();
  // The row is shifted for the height the picker covers, equal to the city wheel with its bar: 162
  // + 44 = 206 in landscape and 216 + 44 = 260 in portrait. dismissBlock undoes the shift.
  shiftFor(*birthdayLabel->superview(), landscape ? 206 : 260, 0);
  auto sheet = std::make_shared<QLDatePickerViewController>();
  datePickerViewController = sheet;
  std::weak_ptr<ViewController> weak = weak_from_this();
  sheet->datePickerBlock = [weak](QLDatePickerViewController& shown, hostkit::DatePicker& picker) {
    auto self = std::static_pointer_cast<QLUserDetailViewController>(weak.lock());
    if (!self) return;
    self->birthdayLabel->setText(shown.dateString());
    // floor rounds down for negative values too: -0.5 becomes -1, where the cast alone would give
    // 0.
    self->changeInfo("birth", std::to_string(static_cast<long long>(std::floor(picker.date()))));
  };
  sheet->dismissBlock = [weak] {
    if (auto self = weak.lock()) static_cast<QLUserDetailViewController&>(*self).unshift();
  };
  // The picker opens on the date already shown, or on 1989-01-01 when there is none. It is set
  // from the callback given to showInViewController.
  const std::string preset = birthdayLabel->text().empty() ? "1989-01-01" : birthdayLabel->text();
  sheet->showInViewController(*this, true, [sheet, preset] { sheet->setDate(preset); });
}

void QLUserDetailViewController::selectAddress() {
  if (endsEditingFirst()) return;
  showAddressPicker();
}

void QLUserDetailViewController::showAddressPicker() {
  const double panel = isLandspace() ? 162 : 216;
  // The views are built on the first call and reused afterwards; frames and the selected row are
  // set again on each call, so a rotation or a changed city in between is taken up.
  if (!addressPickerView) {
    addressPickerView = std::make_shared<hostkit::Control>();
    addressPickerView->setAutoresizingMask(hostkit::kFlexibleWidth | hostkit::kFlexibleHeight);
    addressPickerView->addTarget(std::static_pointer_cast<QLUserDetailViewController>(shared_from_this()),
                                 &QLUserDetailViewController::dismissAddressPicker);
    addressPicker = std::make_shared<hostkit::PickerView>();
    addressPicker->setBackgroundColor({1, 1, 1, 1});
    addressPicker->setShowsSelectionIndicator(true);
    // The wheel's data source keeps this bare pointer, so addressList must be loaded before the
    // first call and the same table must stay in place as long as the wheel is used.
    QLCityData* cities = addressList.get();
    addressPicker->setDataSource({[cities] { return static_cast<long>(cities->cityCount()); },
                                  [cities](long row) { return cities->cityForOrder(row).value_or(""); }});
    addressPickerToolBar = std::make_shared<hostkit::Toolbar>();
    addressPickerToolBar->setBarStyle(hostkit::BarStyle::Black);
    std::weak_ptr<ViewController> weak = weak_from_this();
    addressPickerToolBar->setItems(
        {hostkit::BarButtonItem::flexibleSpace(),
         hostkit::BarButtonItem::withTitle("完成", hostkit::BarButtonItem::Style::Bordered, [weak] {
           if (auto self = weak.lock()) static_cast<QLUserDetailViewController&>(*self).saveAddress();
         })});
    addressPickerView->addSubview(addressPicker);
    addressPickerView->addSubview(addressPickerToolBar);
  }
  const Rect bounds = view()->bounds();
  addressPickerView->setFrame(bounds);
  const Rect pickerShown{0, bounds.height - panel, bounds.width, panel};
  const Rect barShown{0, pickerShown.y - 44, bounds.width, 44};
  // The rows are reloaded before one is selected, so the selection meets the current table. The
  // cached "city" is the key that saveAddress stored, and cityOrder turns it into a row.
  addressPicker->reloadAllComponents();
  addressPicker->selectRow(addressList->cityOrder(cachedText("city")), false);

  addressPickerView->setBackgroundColor(kClear);
  // Wheel and bar start lower by their joint height. In a view 480 high with a panel of 216 the
  // bar moves from 220 to 480, just below the edge, and the wheel from 264 to 524.
  addressPicker->setFrame({pickerShown.x, pickerShown.y + panel + 44, pickerShown.width, pickerShown.height});
  addressPickerToolBar->setFrame({barShown.x, barShown.y + panel + 44, barShown.width, barShown.height});
  hostkit::Animation::animate(
      kSlideDuration,
      [&] {
        addressPicker->setFrame(pickerShown);
        addressPickerToolBar->setFrame(barShown);
        addressPickerView->setBackgroundColor({0, 0, 0, 0.6});
      },
      {}, kSlideCurve);
  shiftFor(*addressLabel->superview(), panel + 44, 0);
  view()->addSubview(addressPickerView);
}

void QLUserDetailViewController::saveAddress() {
  const long row = addressPicker->selectedRow();
  const std::optional<std::string> key = addressList->cityKeyForOrder(row);
  // A table without rows offers nothing to choose.
  if (key) {
    // The label shows the city's name, while the cache and the server get its key.
    addressLabel->setText(addressList->cityForOrder(row).value_or(""));
    changeInfo("city", *key);
  }
  // Closes the wheel whether or not a city could be saved.
  dismissAddressPicker();
}

// Reached from "完成" through saveAddress and from a tap on the overlay, which saves nothing. It
// slides by the same 206 or 260 points that showAddressPicker uses.
void QLUserDetailViewController::dismissAddressPicker() {
  unshift();
  const double slide = isLandspace() ? 206 : 260;
  const Rect pickerShown = addressPicker->frame();
  const Rect barShown = addressPickerToolBar->frame();
  // Local owners for the completion below, which keeps the three views alive until the slide has
  // ended.
  std::shared_ptr<hostkit::Control> overlay = addressPickerView;
  std::shared_ptr<hostkit::PickerView> picker = addressPicker;
  std::shared_ptr<hostkit::Toolbar> bar = addressPickerToolBar;
  hostkit::Animation::animate(
      kSlideDuration,
      [&] {
        overlay->setBackgroundColor(kClear);
        picker->setFrame({pickerShown.x, pickerShown.y + slide, pickerShown.width, pickerShown.height});
        bar->setFrame({barShown.x, barShown.y + slide, barShown.width, barShown.height});
      },
      [overlay, picker, bar, pickerShown, barShown] {
        // The overlay leaves the screen before the frames are put back; the other way round the
        // wheel would jump into view again for a moment.
        overlay->removeFromSuperview();
        picker->setFrame(pickerShown);
        bar->setFrame(barShown);
      },
      kSlideCurve);
}
