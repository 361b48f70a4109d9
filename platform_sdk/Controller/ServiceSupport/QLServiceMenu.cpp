/*
 * Draws the rows and rules shared by the customer-service menus, adding them to the parent at
 * fixed heights and leaving the content size to the caller. Widths are read from the parent at the
 * call, so it needs its width beforehand.
 */
#include "platform_sdk/Controller/ServiceSupport/QLServiceMenu.h"

#include <utility>

#include "platform_sdk/View/QLOnePointLine/QLOnePointLine.h"

namespace ql {

std::shared_ptr<QLLeftTitleButton> addMenuRow(hostkit::View& parent, double top, const std::string& title,
                                              std::function<void()> action) {
  auto row = QLLeftTitleButton::getButtonWithFrame({0, top, parent.bounds().width, 44}, title);
  // The row keeps the action, so what it captures must last as long as the row can be tapped.
  row->addTarget([action = std::move(action)](hostkit::Button&) { action(); });
  parent.addSubview(row);
  return row;
}

void addRule(hostkit::View& parent, double y, double inset) {
  parent.addSubview(std::make_shared<QLOnePointLine>(hostkit::Rect{inset, y, parent.bounds().width - inset, 1}));
}

void addTwoRows(hostkit::View& parent, const std::string& first, std::function<void()> firstAction,
                const std::string& second, std::function<void()> secondAction) {
  addMenuRow(parent, 74, first, std::move(firstAction));
  addMenuRow(parent, 118, second, std::move(secondAction));
  addRule(parent, 74);
  addRule(parent, 118, 10);
  addRule(parent, 162);
}

}  // namespace ql
