/*
 * Checks that changing something a view draws makes the shared compositor ask for a redraw. A
 * table pairs a name with a closure that makes one change; the loop settles the kit, runs the
 * closure and looks at the compositor's flag. The views are built once and shared by the rows, so
 * each change starts from the state the earlier ones left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "hostkit/ui/Compositor.h"
#include "hostkit/ui/alerts/Pickers.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/containers/TableView.h"
#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/ActivityIndicator.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/LoadingIndicator.h"
#include "hostkit/ui/views/Toolbar.h"

namespace {

using namespace hostkit;

// Draws whatever is pending, so the kit counts as unchanged.
void settleKit() {
  // The pictures are dropped; the calls matter for clearing the pending state, which the test
  // confirms before each change.
  Compositor::shared().overlay(8, 8);
  Compositor::shared().overlay(8, 8);
}

// None of these views is put on a window, so a change has to reach the compositor from a view that
// stands alone.
TEST(ViewSettersRedrawTest, EachChangeOfWhatIsDrawnMarksTheKitChanged) {
  auto button = std::make_shared<Button>(Rect{0, 0, 100, 40});
  auto toggle = std::make_shared<Switch>(Rect{0, 0, 51, 31});
  auto field = std::make_shared<TextField>(Rect{0, 0, 100, 30});
  auto text = std::make_shared<TextView>(Rect{0, 0, 100, 100});
  auto spinner = std::make_shared<ActivityIndicator>();
  auto hud = std::make_shared<LoadingIndicator>(Rect{0, 0, 100, 100});
  auto cell = std::make_shared<TableCell>();
  auto table = std::make_shared<TableView>(Rect{0, 0, 100, 100});
  auto picker = std::make_shared<PickerView>(Rect{0, 0, 100, 100});
  // Three rows, counted from 0, so that row 2 exists when it is selected below.
  picker->setDataSource(PickerView::DataSource{[] { return 3L; }, [](long) { return "row"; }});
  auto date = std::make_shared<DatePicker>(Rect{0, 0, 100, 100});
  auto bar = std::make_shared<Toolbar>(Rect{0, 0, 100, 44});
  auto navigation = std::make_shared<NavigationBar>();

  const Color red{1, 0, 0, 1};
  const EdgeInsets insets{1, 2, 3, 4};
  const ControlState pressed = ControlState::Highlighted;
  // Order matters where rows build on each other: the field is typed into between gaining and
  // giving up the focus, and the spinner is stopped after it was started. A new row belongs where
  // its change still alters something.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"button title", [&] { button->setTitle("OK"); }},
      {"button title colour", [&] { button->setTitleColor(red, pressed); }},
      {"button fill", [&] { button->setBackgroundFill(red, pressed); }},
      {"button background", [&] { button->setBackgroundImage("a.png"); }},
      {"button image", [&] { button->setImage("a.png"); }},
      {"button font", [&] { button->setTitleFont(Font::system(20)); }},
      {"button title insets", [&] { button->setTitleEdgeInsets(insets); }},
      {"button image insets", [&] { button->setImageEdgeInsets(insets); }},
      {"control enabled", [&] { button->setEnabled(false); }},
      {"control highlighted", [&] { button->setHighlighted(true); }},
      {"switch value", [&] { toggle->setOn(true); }},
      {"switch tint", [&] { toggle->setOnTintColor(red); }},
      {"field text", [&] { field->setText("abc"); }},
      {"field placeholder", [&] { field->setPlaceholder("name"); }},
      {"field secure", [&] { field->setSecure(true); }},
      {"field alignment", [&] { field->setAlignment(TextAlignment::Center); }},
      {"field font", [&] { field->setFont(Font::system(12)); }},
      {"field font size", [&] { field->setFontSize(14); }},
      {"field text colour", [&] { field->setTextColor(red); }},
      {"field border", [&] { field->setBorderStyle(TextBorderStyle::RoundedRect); }},
      {"field clear button", [&] { field->setClearsWhileEditing(true); }},
      {"field shrinking", [&] { field->setAdjustsFontSizeToFitWidth(true); }},
      {"field smallest size", [&] { field->setMinimumFontSize(9); }},
      {"field composing", [&] { field->setMarkedText("ni"); }},
      {"field focus", [&] { field->becomeFirstResponder(); }},
      {"field typing", [&] { field->insertText("d"); }},
      {"field unfocus", [&] { field->resignFirstResponder(); }},
      {"text view insets", [&] { text->setContentInset(insets); }},
      {"text view text colour", [&] { text->setTextColor(red); }},
      {"spinner start", [&] { spinner->startAnimating(); }},
      {"spinner style", [&] { spinner->setStyle(ActivityIndicatorStyle::Gray); }},
      {"spinner stop", [&] { spinner->stopAnimating(); }},
      {"loading dimming", [&] { hud->setDimsBackground(true); }},
      {"cell selected", [&] { cell->setSelected(true); }},
      {"cell selection style", [&] { cell->setSelectionStyle(CellSelectionStyle::Gray); }},
      {"table separators", [&] { table->setShowsSeparators(false); }},
      {"scroll offset",
       [&] {
         // The table was given no data, so the redraw has to follow from the move itself and not
         // from rows coming into sight.
         table->setContentOffset(Point{0, 10});
       }},
      {"picker row", [&] { picker->selectRow(2, false); }},
      {"picker rows", [&] { picker->reloadAllComponents(); }},
      {"picker indicator", [&] { picker->setShowsSelectionIndicator(true); }},
      {"date picker mode", [&] { date->setMode(DatePickerMode::Time); }},
      {"date picker date", [&] { date->setDate(0, false); }},
      {"date picker turned", [&] { date->turnTo(100); }},
      {"toolbar style", [&] { bar->setBarStyle(BarStyle::Black); }},
      {"toolbar items", [&] { bar->setItems({BarButtonItem::flexibleSpace()}); }},
      {"navigation tint", [&] { navigation->setTintColor(red); }},
  };
  for (const auto& [name, change] : changes) {
    settleKit();
    // An ASSERT, since with a redraw already pending the check after the change would pass
    // whatever the setter did.
    ASSERT_FALSE(Compositor::shared().needsDisplay()) << name;
    change();
    // An EXPECT, so the loop goes on and one run names each setter that leaves the flag unset.
    EXPECT_TRUE(Compositor::shared().needsDisplay()) << name;
  }
  // The last change leaves a redraw pending on the shared compositor; drawing it keeps it from
  // later tests in this process.
  settleKit();
}

}  // namespace
