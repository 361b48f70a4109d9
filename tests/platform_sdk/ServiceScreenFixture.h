#ifndef TESTS_PLATFORM_SDK_SERVICESCREENFIXTURE_H
#define TESTS_PLATFORM_SDK_SERVICESCREENFIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/text/AttributedLabel.h"
#include "hostkit/ui/views/ViewController.h"
#include "tests/platform_sdk/ScreenFixture.h"

// The customer-service menus and help pages in the SDK window, against the
// local server's customer-service paths.
class ServiceScreenTest : public ScreenTest {
 protected:
  void SetUp() override;

  template <class Screen>
  Screen* top() const {
    return dynamic_cast<Screen*>(shownScreen());
  }
  // Opens the window with `screen` above a plain opener.
  void open(const std::shared_ptr<hostkit::ViewController>& screen) { showStack({opener, screen}); }
  // The form ids asked for so far, each with the path as it reached the server.
  std::vector<std::pair<std::string, std::string>> formRequests();
  // The form of that id is on top, titled so, opened by one description request.
  void expectForm(const std::string& id, const std::string& title);
  // The next form description answers this text.
  void answerNextForm(const std::string& raw);
  // Taps the row (or button) and lets the exchange finish.
  void choose(const std::string& text);
  size_t depth() const { return navigation()->viewControllers().size(); }

  std::shared_ptr<hostkit::ViewController> opener = std::make_shared<hostkit::ViewController>();
};

#endif
