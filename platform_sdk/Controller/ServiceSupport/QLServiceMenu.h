#ifndef PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLSERVICEMENU_H
#define PLATFORM_SDK_CONTROLLER_SERVICESUPPORT_QLSERVICEMENU_H

#include <functional>
#include <memory>
#include <string>

#include "platform_sdk/View/QLLeftTitleButton/QLLeftTitleButton.h"

// The rows and rules of the customer-service menus.
namespace ql {

// A menu row across the parent, 44 points high, acting on touch up inside.
std::shared_ptr<QLLeftTitleButton> addMenuRow(hostkit::View& parent, double top, const std::string& title,
                                              std::function<void()> action);
// A one-point rule from `inset` to the parent's right edge.
void addRule(hostkit::View& parent, double y, double inset = 0);
// Two rows at 74 and 118, ruled across above, between (inset) and below.
void addTwoRows(hostkit::View& parent, const std::string& first, std::function<void()> firstAction,
                const std::string& second, std::function<void()> secondAction);

}  // namespace ql

#endif
