/*
 * Works out where the parts of an alert stand, without changing the alert. layOutAlert picks the
 * panel or the sheet by the alert's type; both take the fixed heights from the screen, cut the
 * texts to the room left, then run y down from the top and use its final value as the height.
 * Button rectangles are stored by button index, whatever order the buttons stand in.
 */
#include "hostkit/ui/alerts/AlertLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/text/ShownText.h"
#include "hostkit/ui/text/TextMeasure.h"

namespace hostkit {
namespace {

constexpr double kAlertWidth = 284;
constexpr double kInset = 16;
constexpr double kButtonHeight = 44;
constexpr double kFieldHeight = 30;
constexpr double kLabelWidth = 80;
constexpr double kScreenMargin = 10;

// What shows of a text within `room`, and the height it takes.
struct ShownPart {
  std::string text;
  double height = 0;
};

// A missing or empty text gives zero height, on which the callers drop its rectangle and the gap
// after it.
ShownPart shownPart(const std::optional<std::string>& text, const Font& font, Size room) {
  if (!text || text->empty()) return {};
  ShownPart part;
  part.text = textThatCanShow(*text, font, room);
  part.height = std::ceil(TextMeasure::measure(part.text, font, room).height);
  return part;
}

// The height the texts may take on the screen besides `fixed`.
double textRoom(const Size& screen, double fixed) { return std::max(0.0, screen.height - 2 * kScreenMargin - fixed); }

bool hasText(const std::optional<std::string>& text) { return text && !text->empty(); }

// Button indexes in the order they stand: the cancel button last.
std::vector<int> buttonOrder(const AlertView& alert) {
  // With cancel at 0 and two more buttons the order is 1, 2, 0; a cancel index of -1 leaves plain
  // index order.
  std::vector<int> order;
  const int count = static_cast<int>(alert.buttons().size());
  for (int i = 0; i < count; ++i)
    if (i != alert.cancelButtonIndex()) order.push_back(i);
  if (alert.cancelButtonIndex() >= 0) order.push_back(alert.cancelButtonIndex());
  return order;
}

AlertLayout layOutPanel(const AlertView& alert, const Size& screen) {
  AlertLayout layout;
  const double inner = kAlertWidth - 2 * kInset;
  const std::vector<int> order = buttonOrder(alert);
  size_t fields = 0;
  while (alert.textField(fields)) ++fields;
  const double buttons = order.size() == 2 ? kButtonHeight : kButtonHeight * static_cast<double>(order.size());
  // The fixed part is 20 above and 20 below the content, 6 under a title, 12 plus 30 for each
  // field, and the buttons. On a 320 by 480 screen, a title and two buttons make 90, leaving 480 -
  // 20 - 90 = 370 for the texts. These numbers must match the steps of y below, or the panel could
  // outgrow the screen.
  const double room = textRoom(
      screen, 40 + (hasText(alert.title()) ? 6 : 0) + static_cast<double>(fields) * (12 + kFieldHeight) + buttons);
  // Of those 370 the title may take 185; a title 21 high leaves the message 349.
  ShownPart title = shownPart(alert.title(), AlertFonts::title(), Size{inner, room / 2});
  ShownPart message = shownPart(alert.message(), AlertFonts::message(), Size{inner, room - title.height});
  layout.shownTitle = std::move(title.text);
  layout.shownMessage = std::move(message.text);

  double y = 20;
  if (title.height > 0) {
    layout.title = Rect{kInset, y, inner, title.height};
    y += title.height + 6;
  }
  if (message.height > 0) {
    layout.message = Rect{kInset, y, inner, message.height};
    y += message.height;
  }
  for (size_t i = 0; alert.textField(i); ++i) {
    y += 12;
    // With a label the field starts 80 further right and shrinks from 252 to 172.
    const double labelWidth = alert.fieldLabel(i).empty() ? 0 : kLabelWidth;
    layout.labels.push_back(Rect{kInset, y, labelWidth, kFieldHeight});
    layout.fields.push_back(Rect{kInset + labelWidth, y, inner - labelWidth, kFieldHeight});
    y += kFieldHeight;
  }
  y += 20;
  layout.buttons.resize(order.size());
  if (order.size() == 2) {
    // Side by side, in index order.
    layout.buttons[0] = Rect{0, y, kAlertWidth / 2, kButtonHeight};
    layout.buttons[1] = Rect{kAlertWidth / 2, y, kAlertWidth / 2, kButtonHeight};
    y += kButtonHeight;
  } else {
    for (int index : order) {
      layout.buttons[index] = Rect{0, y, kAlertWidth, kButtonHeight};
      y += kButtonHeight;
    }
  }
  // y is now the whole height; at 460 on that screen the panel stands at (18, 10).
  layout.panel =
      Rect{std::round((screen.width - kAlertWidth) / 2), std::round((screen.height - y) / 2), kAlertWidth, y};
  return layout;
}

AlertLayout layOutSheet(const AlertView& alert, const Size& screen) {
  AlertLayout layout;
  const double inner = screen.width - 2 * kInset;
  const double buttons =
      kButtonHeight * static_cast<double>(alert.buttons().size()) + (alert.cancelButtonIndex() >= 0 ? 8 : 0);
  // The 24 is the 12 points above and the 12 below the title.
  ShownPart title = shownPart(alert.title(), AlertFonts::sheetTitle(), Size{inner, textRoom(screen, 24 + buttons)});
  layout.shownTitle = std::move(title.text);
  double y = 0;
  if (title.height > 0) {
    layout.title = Rect{kInset, 12, inner, title.height};
    y = title.height + 24;
  }
  layout.buttons.resize(alert.buttons().size());
  for (int index : buttonOrder(alert)) {
    // Three buttons with cancel at 0 and no title stand at 0, 44 and, after the gap of 8, 96.
    if (index == alert.cancelButtonIndex()) y += 8;
    layout.buttons[index] = Rect{0, y, screen.width, kButtonHeight};
    y += kButtonHeight;
  }
  layout.panel = Rect{0, screen.height - y, screen.width, y};
  return layout;
}

}  // namespace

AlertLayout layOutAlert(const AlertView& alert, const Size& screen) {
  const bool sheet = dynamic_cast<const ActionSheet*>(&alert) != nullptr;
  AlertLayout layout = sheet ? layOutSheet(alert, screen) : layOutPanel(alert, screen);
  layout.sheet = sheet;
  layout.screen = screen;
  return layout;
}

}  // namespace hostkit
