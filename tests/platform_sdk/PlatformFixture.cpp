/*
 * Puts the process-wide state of the platform back to launch before each test, and reads back what
 * the code left in the keychain, the settings database, the SDK window and the notification list.
 * The singletons outlive a test, so new shared state needs its own reset in SetUp. A test usually
 * prepares storage first, calls configure or acts on the facade, then waits with settle before it
 * reads results, because requests finish on a queue and report through the main loop.
 */
#include "tests/platform_sdk/PlatformFixture.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include "hostkit/app/Application.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/device/Identifiers.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/Locale.h"
#include "hostkit/foundation/UserDefaults.h"
#include "hostkit/net/UrlCache.h"
#include "hostkit/security/Keychain.h"
#include "hostkit/security/SecretSettings.h"
#include "hostkit/ui/containers/NavigationController.h"
#include "platform_sdk/Controller/QLRegisteredBoundViewController.h"
#include "platform_sdk/Controller/QLVerifyPasswordViewController.h"
#include "platform_sdk/Controller/UserCenter/BindPhone/QLBindPhoneViewController.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Controller/UserCenter/QLUserCenterMainViewController.h"
#include "platform_sdk/Model/Keychain/QLKeyChain.h"
#include "platform_sdk/Model/NetWork/QLNetwork.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/User/QLUserInfoManager.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "platform_sdk/View/QLAlertView/AlertCenter.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/support/platform_sdk/PlatformServer.h"

// The casts are tried from top to bottom and the first match wins, so a class derived from one of
// these would take the name of its base. The results are string literals and need no freeing.
const char* screenName(hostkit::ViewController* screen) {
  if (!screen) return "";
  if (dynamic_cast<QLLoginViewController*>(screen)) return "login";
  if (dynamic_cast<QLBindPhoneViewController*>(screen)) return "bindPhone";
  if (dynamic_cast<QLVerifyPasswordViewController*>(screen)) return "verifyPassword";
  if (dynamic_cast<QLRegisteredBoundViewController*>(screen)) return "registeredBound";
  if (dynamic_cast<QLUserCenterMainViewController*>(screen)) return "userCenter";
  return "other";
}

namespace {

// What earlier tests in the process may have changed on the pretend device:
// back to a phone at launch (the view kit starts afresh after every test).
void resetDevice() { hostkit::Device::shared().usePreset(hostkit::Device::kDefaultClass); }

}  // namespace

// Before a test's own members (a platform server among them) are made.
PlatformTest::PlatformTest() { testsupport::pointPlatformAtNowhere(); }

// The order matters: storage is moved into the scratch folder first, then the defaults are
// reloaded and the singletons reset, so that what they read comes from this test's empty folder. A
// derived fixture must call this before its own setup.
void PlatformTest::SetUp() {
  resetDevice();
  hostkit::Bundle::mainBundle().setDocumentsPath(scratch.path("Documents"));
  hostkit::Bundle::mainBundle().setInfoValue("CFBundleIdentifier", kBundleId);
  hostkit::Keychain::shared().setStorePath(scratch.path("keychain.plist"));
  hostkit::SecretSettings::setPlatform(hostkit::SecretSettings::kDefaultPlatform);
  hostkit::UserDefaults::standard().reload();
  hostkit::UrlCache::shared().removeAllCachedResponses();
  hostkit::Application::shared().resetForTests();
  // Version and identifiers are fixed so that requests can be compared literally; the push tests
  // expect "8.1" in the device-info header.
  hostkit::DeviceIdentity::current().systemVersion = "8.1";
  hostkit::Identifiers::current().advertisingIdentifier = "AD000000-1111-2222-3333-444444444444";
  hostkit::Identifiers::current().vendorIdentifier = "VE000000-1111-2222-3333-444444444444";
  hostkit::setPreferredLanguages({"zh-Hans"});
  quorlaPlatform::sharedPlatform()->resetForTests();
  QLUser::sharedPlatform().resetForTests();
  // No value means no user, so a sign-in from an earlier test does not carry over.
  QLUserInfoManager::sharedUserInfo().updateUserInfo(std::nullopt);
  AlertCenter::defaultCenter().resetForTests();
  // Last, so that notifications posted by the resets above are not counted as the test's own.
  hostkit::NotificationCenter::defaultCenter().clearPosted();
}

// The facade is reset first and the queue then gets up to five seconds to drain, while the bundle
// still points at this test's folder. The result is ignored, so a queue that stays busy does not
// fail the test here.
void PlatformTest::TearDown() {
  quorlaPlatform::sharedPlatform()->resetForTests();
  settle(5);
  hostkit::Bundle::mainBundle().resetForTests();
  resetDevice();
}

// Answers whether the queue became idle within the time. Waiting operations count as well as
// running ones, or the gap between two requests would look like the end.
bool PlatformTest::settle(double seconds) {
  hostkit::OperationQueue& queue = QLNetwork::sharedInstance().queue();
  bool idle = hostkit::RunLoop::main().runUntil(
      [&queue] { return queue.runningCount() == 0 && queue.waitingCount() == 0; }, seconds);
  // One more pass without waiting delivers what the last operation left for the main loop. The
  // answer was taken before it, so a request started in this pass is not covered and needs another
  // settle.
  hostkit::RunLoop::main().runOnce(0);
  return idle;
}

void PlatformTest::configure(bool bind, unsigned loginType, bool debug) {
  quorlaPlatform::sharedPlatform()->initQLWithAppId("10110", false, true, loginType, debug, true, true, bind);
  ASSERT_TRUE(settle());
}

// A missing record, text that does not parse and JSON that is not an object all give an empty
// object. Parsing runs with exceptions off, and its discarded value fails the is_object check.
QLDict PlatformTest::storedRecord() const {
  std::optional<std::string> text = QLKeyChain::getDataWithKey(kBundleId);
  if (!text) return QLDict::object();
  QLDict record = QLDict::parse(*text, nullptr, false);
  return record.is_object() ? record : QLDict::object();
}

// The shared user is reset after the write, so that it does not go on with what it held before.
void PlatformTest::storeRecord(const QLDict& record) const {
  QLKeyChain::saveDataKeyChain(record.dump(), kBundleId);
  QLUser::sharedPlatform().resetForTests();
}

std::string PlatformTest::settingsPath() const { return scratch.path("Documents/setting"); }

void PlatformTest::makeSettings(const std::vector<std::pair<std::string, std::string>>& rows) const {
  // SQLite creates the file but not its folder. The result is ignored because the folder may
  // already exist.
  mkdir(scratch.path("Documents").c_str(), 0700);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(settingsPath().c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS app_setting (name varchar(64) primary key,value varchar(128))", nullptr,
               nullptr, nullptr);
  for (const auto& [name, value] : rows) {
    sqlite3_stmt* statement = nullptr;
    // The name is the primary key, so a repeated one replaces the earlier row: "k" with "1" and
    // then with "2" leaves "2". Binding the values lets them contain quotes.
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO app_setting (name, value) VALUES (?, ?)", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, value.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(statement);
    // Each statement is finalized before the close below, which refuses to close a connection that
    // still has open statements.
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
}

std::map<std::string, std::string> PlatformTest::settingsRows() const {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  // Read-only mode does not create a missing file, so looking at the settings leaves no trace. A
  // failed open can still hand out a handle, hence the close on this path too.
  if (sqlite3_open_v2(settingsPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  // Without the table the prepare fails and the statement stays null, which sqlite3_finalize
  // accepts, so the result is an empty map.
  if (sqlite3_prepare_v2(db, "SELECT name, value FROM app_setting", -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
          reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    }
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// Null for no window, a hidden window or a root that is not a navigation stack. The pointer is
// borrowed from the stack and may dangle once the screen is popped.
hostkit::ViewController* PlatformTest::shownScreen() const {
  const auto& window = quorlaPlatform::sharedPlatform()->loginWindow;
  if (!window || window->isHidden()) return nullptr;
  auto* stack = dynamic_cast<hostkit::NavigationController*>(window->rootViewController());
  return stack ? stack->topViewController() : nullptr;
}

// Stricter than shownScreen: the facade's own flag must agree with the window.
bool PlatformTest::sdkWindowShown() const {
  const auto& window = quorlaPlatform::sharedPlatform()->loginWindow;
  return window && !window->isHidden() && quorlaPlatform::sharedPlatform()->currentIsShow;
}

// Returns copies in posting order, so the result stays valid after the list is cleared.
std::vector<hostkit::Notification> PlatformTest::posted(const std::string& name) const {
  std::vector<hostkit::Notification> found;
  for (const auto& notification : hostkit::NotificationCenter::defaultCenter().posted())
    if (notification.name == name) found.push_back(notification);
  return found;
}
