/*
 * Puts the process-wide objects that the bridge works with into a known state before a test and
 * hands the borrowed ones back afterwards. SetUp copies the device values first, then resets and
 * connects the fixture's own recorder and hook; TearDown disconnects them and writes the copies
 * back.
 */
#include "tests/sdk_bridge/BridgeFixture.h"

#include "crane2d/script_support/CCScriptSupport.h"
#include "hostkit/app/Notifications.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/Locale.h"
#include "hostkit/foundation/Terminate.h"
#include "hostkit/services/PushClient.h"
#include "platform_sdk/QLPushNotification.h"
#include "platform_sdk/quorlaPlatform.h"
#include "sdk_bridge/BaseTessary.h"
#include "sdk_bridge/TessaryUser.h"
#include "tests/support/platform_sdk/PlatformServer.h"

std::vector<BridgeMap> CallbackRecorder::events() const {
  std::vector<BridgeMap> parsed;
  // Text that is not a JSON object becomes an empty map, so events()[i] still belongs to
  // callbacks[i].
  for (const auto& text : callbacks) parsed.push_back(parseBridgeObject(text).value_or(BridgeMap()));
  return parsed;
}

void BridgeTest::SetUp() {
  facts_ = hostkit::Device::shared().facts();
  identity_ = hostkit::DeviceIdentity::current();
  identifiers_ = hostkit::Identifiers::current();
  languages_ = hostkit::preferredLanguages();
  BaseTessary::sharedBaseTessary()->resetForTests();
  hostkit::Bundle::mainBundle().setResourcePath(SHELL_SOURCE_DIR "/tests/fixtures/bridge");
  // Must follow the change of resource path, since the channel records are read from that folder.
  TessaryUser::currentUser()->reload();
  quorlaPlatform::sharedPlatform()->resetForTests();
  QLPushNotification::shareInstance().resetForTests();
  hostkit::PushClient::shared().resetForTests();
  hostkit::Notifications::shared().resetForTests();
  // Registered, with no push registration id yet: events queue where tests read them.
  hostkit::Notifications::shared().setRegisteredForRemoteNotifications(true);
  testsupport::pointPlatformAtNowhere();
  crane2d::CCScriptEngineManager::sharedManager()->setScriptEngine(&scripts);
  hostkit::setTerminateHook([this](int code) { exits.push_back(code); });
}

void BridgeTest::TearDown() {
  BaseTessary::sharedBaseTessary()->resetForTests();
  quorlaPlatform::sharedPlatform()->resetForTests();
  // The hook captures this fixture and the script engine is one of its members, so both must be
  // detached before the fixture is destroyed.
  hostkit::setTerminateHook(nullptr);
  crane2d::CCScriptEngineManager::sharedManager()->setScriptEngine(nullptr);
  hostkit::Bundle::mainBundle().resetForTests();
  hostkit::Device::shared().setFacts(facts_);
  hostkit::DeviceIdentity::current() = identity_;
  hostkit::Identifiers::current() = identifiers_;
  hostkit::setPreferredLanguages(languages_);
}
