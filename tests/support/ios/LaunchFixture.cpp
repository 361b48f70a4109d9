#include "tests/support/ios/LaunchFixture.h"

#include <gtest/gtest.h>

#include <cmath>

#include "crane2d/CCDirector.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "framework/head/AppInformation.h"
#include "framework/network/CommunicationManager.h"
#include "hostkit/app/Application.h"
#include "hostkit/app/Clock.h"
#include "hostkit/app/Notifications.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/Terminate.h"
#include "hostkit/services/PushClient.h"
#include "platform_sdk/QLPushNotification.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/support/platform_sdk/PlatformServer.h"

namespace testsupport {
namespace {

// A launched game may start the scripts' HTTP workers (an error report is
// posted from the first failing script), and they outlive each test: they
// are joined once every test has run, before the process's exit takes down
// the libraries a transfer may still be using.
class HttpWorkersJoinedAtTheEnd : public ::testing::Environment {
  void TearDown() override { CommunicationManager::stopWorkers(); }
};

[[maybe_unused]] const ::testing::Environment* const httpWorkersJoinedAtTheEnd =
    ::testing::AddGlobalTestEnvironment(new HttpWorkersJoinedAtTheEnd);

}  // namespace

LaunchFixture::LaunchFixture(const std::string& deviceClass, const std::string& resources)
    : m_writable(m_scratch.path()) {
  hostkit::Bundle::mainBundle().setResourcePath(resources);
  EXPECT_TRUE(hostkit::Device::shared().usePreset(deviceClass));
  hostkit::Clock::shared().setMode(hostkit::Clock::Mode::Stepped);
  hostkit::Application::shared().resetForTests();
  hostkit::Notifications::shared().resetForTests();
  QLPushNotification::shareInstance().resetForTests();
  hostkit::PushClient::shared().resetForTests();
  quorlaPlatform::sharedPlatform()->resetForTests();
  pointPlatformAtNowhere();
  hostkit::setTerminateHook([this](int code) { m_exits.push_back(code); });
}

LaunchFixture::~LaunchFixture() {
  // The director outlives the launch: leave it at its launch-time scale so
  // the next launch in this process starts as a fresh one would.
  crane2d::CCDirector* director = crane2d::CCDirector::sharedDirector();
  director->enableRetinaDisplay(false);
  director->setContentScaleFactor(1);
  m_controller.reset();
  hostkit::setTerminateHook(nullptr);
}

void LaunchFixture::launch() {
  hostkit::Bundle::mainBundle().setDocumentsPath(m_writable.string());
  AppInformation::getInstance()->resetForTests();
  // The test, not the resource folder's settings, says where the platform's
  // servers are: a sample naming its stand-in's addresses keeps the test's.
  const quorlaPlatform::ServerSet releaseServers = quorlaPlatform::releaseServers();
  const std::string pushServer = QLPushNotification::releaseServer();
  m_controller = std::make_unique<AppController>();
  const bool launched = m_controller->didFinishLaunchingWithOptions({});
  quorlaPlatform::releaseServers() = releaseServers;
  QLPushNotification::releaseServer() = pushServer;
  QLPushNotification& push = QLPushNotification::shareInstance();
  push.setWithAppid(push.appId(), false);
  ASSERT_TRUE(launched);
}

void LaunchFixture::stepFrames(int count) { hostkit::RunLoop::main().stepRefreshes(count); }

lua_State* LaunchFixture::L() {
  crane2d::CCScriptEngineProtocol* engine = crane2d::CCScriptEngineManager::sharedManager()->getScriptEngine();
  return engine ? engine->getLuaState() : nullptr;
}

double LaunchFixture::number(const std::string& chunk) {
  if (!L() || luaL_dostring(L(), ("return " + chunk).c_str()) != 0) return std::nan("");
  const double value = lua_isnumber(L(), -1) ? lua_tonumber(L(), -1) : std::nan("");
  lua_settop(L(), 0);
  return value;
}

std::string LaunchFixture::text(const std::string& chunk) {
  if (!L() || luaL_dostring(L(), ("return " + chunk).c_str()) != 0) return "<error>";
  const char* value = lua_tostring(L(), -1);
  std::string result = value ? value : "<nil>";
  lua_settop(L(), 0);
  return result;
}

}  // namespace testsupport
