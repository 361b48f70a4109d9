/*
 * Puts the platform's screens on the SDK window against a seeded local account server, and lets
 * tests act on them as a user would. SetUp brings the server and the records of toasts and
 * notifications to a known start; showStack or signIn then sets the scene. Steps that start
 * requests or transitions end in idle() or settle(), so a test can check results straight away.
 * What was sent is read back from the server's log.
 */
#include "tests/platform_sdk/ScreenFixture.h"

#include <optional>

#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/QLAlertView/AlertCenter.h"

void ScreenTest::SetUp() {
  PlatformTest::SetUp();
  ASSERT_TRUE(server.started());
  server.seed({{"accounts",
                {{"amy@x.cn", {{"password", "secret1"}, {"session", "sid-amy"}, {"email", "amy@x.cn"}}},
                 {"bob@x.cn", {{"password", "secret2"}, {"session", "sid-bob"}, {"mobile", "13800000002"}}}}}});
  configure(false, 0);
  // Comes after configure(), so the tests do not find its requests in the log.
  server.control("clear_log");
  QLUtility::shownToasts().clear();
  hostkit::NotificationCenter::defaultCenter().clearPosted();
}

// Needs at least one screen: the first opens the window, and the rest are pushed on it without
// animation.
void ScreenTest::showStack(const std::vector<std::shared_ptr<hostkit::ViewController>>& screens) {
  platform.pushToController(screens.front());
  for (size_t i = 1; i < screens.size(); ++i) navigation()->pushViewController(screens[i], false);
  idle();
}

void ScreenTest::signIn(const std::string& name) {
  const std::string session = "sid-" + name.substr(0, name.find('@'));
  quorlaPlatform::saveLoginDataAndNotificationWithDic(QLDict{{"quorla_go", session}, {"uid", "1"}, {"pid", "p1"}},
                                                      name);
  hostkit::NotificationCenter::defaultCenter().clearPosted();
}

void ScreenTest::idle() {
  ASSERT_TRUE(settle());
  // Transitions and animations on the stepped clock; requests need real time.
  // Stepped time starts at the whole second below real time, so 1.5 s of it
  // reach at least half a second past now.
  hostkit::Clock& clock = hostkit::Clock::shared();
  // A test already on stepped time stays on it afterwards.
  const bool wasStepped = clock.mode() == hostkit::Clock::Mode::Stepped;
  clock.setMode(hostkit::Clock::Mode::Stepped);
  hostkit::RunLoop::main().stepRefreshes(90);
  if (!wasStepped) clock.setMode(hostkit::Clock::Mode::RealTime);
  // Finishing transitions may have started further requests.
  ASSERT_TRUE(settle());
}

void ScreenTest::dismissToasts() { AlertCenter::defaultCenter().resetForTests(); }

bool ScreenTest::tapText(const std::string& text) {
  // The same text can appear in several views; the first that can be tapped is used.
  for (hostkit::View* view : hostkit::UiDriver::findByText(text))
    if (hostkit::UiDriver::isTappable(*view)) return hostkit::UiDriver::tap(*view);
  return false;
}

bool ScreenTest::type(hostkit::TextField& field, const std::string& text) {
  return hostkit::UiDriver::typeInto(field, text);
}

std::vector<std::string> ScreenTest::toasts() const { return QLUtility::shownToasts(); }

std::shared_ptr<hostkit::AlertView> ScreenTest::alert() const { return hostkit::UiDriver::topAlert(); }

// Forms come in order of arrival, so the last is the newest. Parts with a third element, such as
// files, are left out.
std::vector<QLDict> ScreenTest::sent(const std::string& path) {
  std::vector<QLDict> found;
  for (const auto& entry : server.requests()) {
    if (entry.value("path", "") != path) continue;
    QLDict form = QLDict::object();
    for (const auto& part : entry["parts"])
      if (part[2].is_null()) form[part[0].get<std::string>()] = part[1];
    found.push_back(form);
  }
  return found;
}

void ScreenTest::sendCaptcha(const std::string& to, const std::string& type) {
  QLBase::sharedInstance().sendRequestWithURL(platform.serverDomain + "api/send-captcha", {{"to", to}, {"type", type}},
                                              quorlaPlatform::createHTTPHeader(), [](QLHttpRequest&) {});
  idle();
}

std::string ScreenTest::outboxCode(const std::string& to) {
  std::string code;
  for (const auto& entry : server.control("outbox"))
    if (entry["to"] == to) code = entry["code"];
  return code;
}

bool ScreenTest::signsIn(const std::string& name, const std::string& password) {
  std::optional<std::string> result;
  QLBase::sharedInstance().sendRequestWithURL(
      platform.httpsServerDomain + "api/do-login", {{"username", name}, {"password", password}},
      quorlaPlatform::createHTTPHeader(),
      [&result](QLHttpRequest& request) { result = QLUtility::safeString(request.result(), "result"); });
  // The callback writes to a local variable, so the reply has to be in before returning. Without a
  // result the comparison is false.
  EXPECT_TRUE(settle());
  return result == "0";
}

// Null when there is no window or its root is another kind of controller; showStack and pop rely
// on it being there.
hostkit::NavigationController* ScreenTest::navigation() const {
  return platform.loginWindow ? dynamic_cast<hostkit::NavigationController*>(platform.loginWindow->rootViewController())
                              : nullptr;
}

void ScreenTest::pop() {
  navigation()->popViewController(false);
  idle();
}
