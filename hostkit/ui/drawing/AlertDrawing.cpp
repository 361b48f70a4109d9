/*
 * Paints alerts and sheets from a layout already computed: panel first, then title, message, field
 * labels and buttons on top. The sheet flag switches colours, title font and corner shape.
 * drawShown() is the entry for the whole screen: it dims once, then draws the alerts in list
 * order, so the last one ends up in front.
 */
#include <string>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/KitState.h"
#include "hostkit/ui/alerts/Alert.h"

namespace hostkit {
namespace {

const Color kPanel{0.97, 0.97, 0.97, 1};
const Color kSheetBack{0.85, 0.85, 0.86, 1};
const Color kText{0, 0, 0, 1};
const Color kRule{0.78, 0.78, 0.8, 1};
const Color kButtonTitle{0, 122 / 255.0, 1, 1};
constexpr double kPanelRadius = 10;
constexpr double kTitleLine = 22;

TextStyle centred(const Font& font, const Color& color) {
  TextStyle style;
  style.font = font;
  style.color = color;
  style.alignment = TextAlignment::Center;
  return style;
}

void drawButtonTitle(Canvas& canvas, const std::string& title, const Rect& button, bool cancel) {
  const Font font = cancel ? AlertFonts::cancelButton() : AlertFonts::button();
  // Centres one text line in the button: 44 high at y 100, it starts at 111. The width loses 8
  // points on either side.
  const Rect line{button.x + 8, button.y + (button.height - kTitleLine) / 2, button.width - 16, kTitleLine};
  TextStyle style = centred(font, kButtonTitle);
  style.lines = 1;
  canvas.drawText(title, line, style);
}

}  // namespace

void AlertView::drawContent(Canvas& canvas) const {
  const bool sheet = layout_.sheet;
  const Rect panel{0, 0, layout_.panel.width, layout_.panel.height};
  canvas.fillRect(panel, sheet ? kSheetBack : kPanel, sheet ? 0 : kPanelRadius);
  // Only what can show is laid out again: a huge text draws as fast as a short one.
  if (layout_.title.height > 0)
    canvas.drawText(layout_.shownTitle, layout_.title,
                    centred(sheet ? AlertFonts::sheetTitle() : AlertFonts::title(), sheet ? kRule : kText));
  if (layout_.message.height > 0)
    canvas.drawText(layout_.shownMessage, layout_.message, centred(AlertFonts::message(), kText));
  for (size_t i = 0; i < layout_.labels.size(); ++i) {
    const Rect& label = layout_.labels[i];
    // A label without width has no room, so its field gets no text.
    if (label.width <= 0) continue;
    TextStyle style;
    style.font = AlertFonts::label();
    style.color = kText;
    style.lines = 1;
    canvas.drawText(fieldLabel(i), Rect{label.x, label.y + 5, label.width - 6, label.height - 5}, style);
  }
  // Stops at the shorter of the two lists, so neither a rectangle without a title nor a title
  // without a rectangle is read.
  for (size_t i = 0; i < layout_.buttons.size() && i < buttons_.size(); ++i) {
    const Rect& button = layout_.buttons[i];
    // Sheet buttons get a lighter fill over the darker sheet back; alert buttons show the panel
    // itself.
    if (sheet) canvas.fillRect(button, kPanel);
    canvas.fillRect(Rect{button.x, button.y, button.width, 0.5}, kRule);
    // A button that starts right of the panel's edge has a neighbour to its left, so a vertical
    // rule parts them.
    if (button.x > 0) canvas.fillRect(Rect{button.x, button.y, 0.5, button.height}, kRule);
    drawButtonTitle(canvas, buttons_[i], button, static_cast<int>(i) == cancelIndex_);
  }
}

void AlertView::drawShown(Canvas& canvas) {
  const auto& alerts = kitState().alerts;
  if (alerts.empty()) return;
  // The screen behind a modal alert is dimmed.
  const Size& screen = alerts.back()->layout().screen;
  // One dimming layer serves all alerts; filling per alert would darken the screen further with
  // each.
  canvas.fillRect(Rect{0, 0, screen.width, screen.height}, Color{0, 0, 0, 0.4});
  for (const auto& alert : alerts) alert->drawHierarchy(canvas);
}

}  // namespace hostkit
