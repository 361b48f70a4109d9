#include "hostkit/ui/alerts/AlertLayout.h"

#include <cmath>
#include <string>

#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/text/TextMeasure.h"

namespace hostkit {
namespace {

constexpr double kAlertWidth = 284;
constexpr double kInset = 16;
constexpr double kButtonHeight = 44;
constexpr double kFieldHeight = 30;
constexpr double kLabelWidth = 80;
constexpr double kUnbounded = 1e6;

double textHeight(const std::optional<std::string>& text, const Font& font, double width) {
  if (!text || text->empty()) return 0;
  return std::ceil(TextMeasure::measure(*text, font, Size{width, kUnbounded}).height);
}

// Button indexes in the order they stand: the cancel button last.
std::vector<int> buttonOrder(const AlertView& alert) {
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
  double y = 20;
  if (double h = textHeight(alert.title(), AlertFonts::title(), inner); h > 0) {
    layout.title = Rect{kInset, y, inner, h};
    y += h + 6;
  }
  if (double h = textHeight(alert.message(), AlertFonts::message(), inner); h > 0) {
    layout.message = Rect{kInset, y, inner, h};
    y += h;
  }
  for (size_t i = 0; alert.textField(i); ++i) {
    y += 12;
    const double labelWidth = alert.fieldLabel(i).empty() ? 0 : kLabelWidth;
    layout.labels.push_back(Rect{kInset, y, labelWidth, kFieldHeight});
    layout.fields.push_back(Rect{kInset + labelWidth, y, inner - labelWidth, kFieldHeight});
    y += kFieldHeight;
  }
  y += 20;
  const std::vector<int> order = buttonOrder(alert);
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
  layout.panel =
      Rect{std::round((screen.width - kAlertWidth) / 2), std::round((screen.height - y) / 2), kAlertWidth, y};
  return layout;
}

AlertLayout layOutSheet(const AlertView& alert, const Size& screen) {
  AlertLayout layout;
  double y = 0;
  if (double h = textHeight(alert.title(), AlertFonts::sheetTitle(), screen.width - 2 * kInset); h > 0) {
    layout.title = Rect{kInset, 12, screen.width - 2 * kInset, h};
    y = h + 24;
  }
  layout.buttons.resize(alert.buttons().size());
  for (int index : buttonOrder(alert)) {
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
