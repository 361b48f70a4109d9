#ifndef TESTS_PLATFORM_SDK_SCREENFIXTURE_H
#define TESTS_PLATFORM_SDK_SCREENFIXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/ViewController.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform_sdk/PlatformServer.h"

// The account screens in the SDK window against the local account server:
// seeded accounts, a person's taps and typing, the toasts and requests seen.
class ScreenTest : public PlatformTest {
 protected:
  void SetUp() override;

  // Opens the SDK window with these screens as its stack, the last on top.
  void showStack(const std::vector<std::shared_ptr<hostkit::ViewController>>& screens);
  // Signs the account in as a login of this launch would, quietly.
  void signIn(const std::string& name);
  // Lets the requests finish and the screen transitions (under half a
  // second) run out, on the stepped clock.
  void idle();
  // The shown toasts go at once, as if their time was up; the list of
  // toasts shown stays.
  void dismissToasts();

  // Taps the shown, tappable view with that text; false when there is none.
  bool tapText(const std::string& text);
  bool type(hostkit::TextField& field, const std::string& text);
  std::vector<std::string> toasts() const;
  // The frontmost shown alert, or null.
  std::shared_ptr<hostkit::AlertView> alert() const;
  // The requests of one path so far, each as name -> value of its text parts.
  std::vector<QLDict> sent(const std::string& path);
  // Has the server send a captcha, as a screen's send step would.
  void sendCaptcha(const std::string& to, const std::string& type);
  // The newest captcha the server sent to the receiver.
  std::string outboxCode(const std::string& to);
  // Whether the server takes the password for the account (a sign-in of its own).
  bool signsIn(const std::string& name, const std::string& password);
  hostkit::NavigationController* navigation() const;
  // Pops the top screen and lets the transition finish.
  void pop();

  testsupport::PlatformServer server;
  quorlaPlatform& platform = *quorlaPlatform::sharedPlatform();
};

#endif
