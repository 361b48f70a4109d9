/*
 * Checks what AppInformation learns from the platform: settings kept in the keychain, device
 * facts, and the network type as reachability changes. Status changes are either pushed by hand or
 * found by polling a replaced probe, then arrive both as the networkType field and as events heard
 * by a listener. The device, keychain, reachability and dispatcher objects are shared by the whole
 * process, so tests must put back what they change.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventTypes.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/foundation/SystemLog.h"
#include "hostkit/net/Reachability.h"
#include "hostkit/security/Keychain.h"
#include "tests/framework/appservices/AppServicesFixture.h"
#include "tests/support/hostkit/SteppedClock.h"

using testsupport::AppServicesTest;

namespace {

// Records the values of the network-type events it hears.
class NetworkListener : public crane2d::CCObject {
 public:
  // An event that is not a VLEventInt is recorded as -1, so a wrong payload fails the comparison
  // instead of going unnoticed.
  void onEvent(VLEvent* event) {
    auto* value = dynamic_cast<VLEventInt*>(event);
    values.push_back(value ? value->intData : -1);
  }
  std::vector<int> values;
};

class PlatformFactsTest : public AppServicesTest {
 protected:
  // The listener is registered before any test calls init_platform, because that call already
  // sends the first network event.
  void SetUp() override {
    AppServicesTest::SetUp();
    hostkit::Reachability::resetForTests();
    VLBaseEventDispatcher::eventContextDispatcher()->addEventListener(
        EVT_NETWORK_TYPE_CHANGE, &listener, vlevent_selector(NetworkListener::onEvent), 0, 0);
  }
  // The listener is a member of the test object, so its registration has to go before the object
  // is destroyed.
  void TearDown() override {
    VLBaseEventDispatcher::eventContextDispatcher()->removeEventListener(
        EVT_NETWORK_TYPE_CHANGE, &listener, vlevent_selector(NetworkListener::onEvent), 0);
    hostkit::Reachability::resetForTests();
    hostkit::Device::shared().usePreset(hostkit::Device::kDefaultClass);
    AppServicesTest::TearDown();
  }

  NetworkListener listener;
};

TEST(Keychain, RoundTripInAnOwnerOnlyFile) {
  std::string path = std::string(::testing::TempDir()) + "/keychain-roundtrip.plist";
  // A file left by an earlier run would make the checks for absent entries fail.
  std::remove(path.c_str());
  hostkit::Keychain& keychain = hostkit::Keychain::shared();
  keychain.setStorePath(path);
  EXPECT_EQ(keychain.get("svc", "acct"), "");
  EXPECT_FALSE(keychain.has("svc", "acct"));
  // The explicit length keeps the zero byte inside the value. Built from the bare literal, the
  // string would end after "s3cr".
  ASSERT_TRUE(keychain.set("svc", "acct", std::string("s3cr\0t", 6)));
  ASSERT_TRUE(keychain.set("svc", "other", "2"));
  // Same account under another service, next to another account under the same service: an entry
  // is found by the pair, not by either half.
  ASSERT_TRUE(keychain.set("svc2", "acct", "3"));

  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits. 0600 is read and write for the owner and nothing for group
  // or others.
  EXPECT_EQ(info.st_mode & 0777, 0600);

  keychain.setStorePath(path);  // forget and read back from the file
  EXPECT_EQ(keychain.get("svc", "acct"), std::string("s3cr\0t", 6));
  EXPECT_EQ(keychain.get("svc", "other"), "2");
  EXPECT_EQ(keychain.get("svc2", "acct"), "3");
  ASSERT_TRUE(keychain.remove("svc", "other"));
  // Reading the file again shows that the removal was written out and not just made in memory.
  keychain.setStorePath(path);
  EXPECT_FALSE(keychain.has("svc", "other"));
  EXPECT_TRUE(keychain.has("svc", "acct"));
  std::remove(path.c_str());
}

TEST_F(PlatformFactsTest, PersistentSettingsUseTheBundleIdentifier) {
  info()->setPersistentSetting("k", "v");
  // The bundle identifier serves as the keychain service and the setting's name as the account.
  EXPECT_EQ(hostkit::Keychain::shared().get(hostkit::Bundle::mainBundle().infoValue("CFBundleIdentifier"), "k"), "v");
  EXPECT_EQ(info()->getPersistentSetting("k"), "v");
  EXPECT_EQ(info()->getPersistentSetting("absent"), "");
}

TEST_F(PlatformFactsTest, DeviceFactsAndAStableDeviceId) {
  hostkit::Device::shared().usePreset("ipad-retina");
  hostkit::DeviceIdentity::current().systemVersion = "8.4";
  ASSERT_EQ(info()->init_platform(), 0);
  std::string id = info()->getValue("device_id");
  // 36 characters are 32 hex digits and four dashes; the loop below also demands upper case.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(id, info()->getPersistentSetting("device_id"));
  for (char c : id) EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << id;
  EXPECT_EQ(info()->getValue("ios_version"), "8.4");
  EXPECT_EQ(info()->getValue("ios_platform"), hostkit::Device::shared().facts().machine);
  EXPECT_EQ(info()->getValue("ios_model"), "iPad");

  // The reset clears the values in memory but not the keychain file, so the second init_platform
  // must find the stored id instead of making a new one.
  info()->resetForTests();
  info()->init_platform();
  EXPECT_EQ(info()->getValue("device_id"), id);
  // TearDown restores the device preset but not this shared identity, so the test does it itself.
  hostkit::DeviceIdentity::current() = hostkit::DeviceIdentity();
}

TEST_F(PlatformFactsTest, NetworkTypeFollowsTheInternetWatcher) {
  // Sets the status before init_platform looks at it, so the start event does not depend on the
  // machine's real network.
  hostkit::Reachability::pushStatus(hostkit::Reachability::Kind::Internet, hostkit::NotReachable);
  hostkit::SystemLogCapture systemLog;
  info()->init_platform();
  // One event at start, from the internet watcher only.
  EXPECT_EQ(listener.values, std::vector<int>{1});
  EXPECT_EQ(info()->networkType, 1);
  EXPECT_TRUE(systemLog.contains("ReachabilityAppDelegate: Access Not Available"));

  // The stored type and the event can differ, and the rows depend on their order: the unknown
  // status 99 sends event 1 but leaves networkType at the 3 stored by the row before it.
  struct {
    int status;
    int stored;
    int event;
    const char* text;
  } changes[] = {
      {hostkit::ReachableViaWiFi, 2, 2, "Reachable WiFi"},
      {hostkit::ReachableViaWWAN, 3, 3, "Reachable WWAN"},
      {99, 3, 1, "ReachabilityAppDelegate: "},
      {hostkit::NotReachable, 1, 1, "Access Not Available"},
  };
  for (auto& change : changes) {
    listener.values.clear();
    hostkit::Reachability::pushStatus(hostkit::Reachability::Kind::Internet, change.status);
    // Comparing the whole list also proves that one push gives exactly one event.
    EXPECT_EQ(listener.values, std::vector<int>{change.event}) << change.status;
    EXPECT_EQ(info()->networkType, change.stored) << change.status;
    EXPECT_TRUE(systemLog.contains(change.text)) << change.text;
  }
  // The other two watchers do not count.
  listener.values.clear();
  hostkit::Reachability::pushStatus(hostkit::Reachability::Kind::LocalWiFi, hostkit::ReachableViaWiFi);
  hostkit::Reachability::pushStatus(hostkit::Reachability::Kind::Host, hostkit::ReachableViaWWAN);
  EXPECT_TRUE(listener.values.empty());
  EXPECT_EQ(info()->networkType, 1);
}

TEST_F(PlatformFactsTest, NetworkTypeFollowsTheInterfacesAsTheyChange) {
  testsupport::SteppedClock clock;
  int up = hostkit::ReachableViaWiFi;
  // The probe captures up by reference, so assigning up later changes what the next poll sees.
  hostkit::Reachability::setInterfaceProbe([&up](hostkit::Reachability::Kind) { return up; });
  info()->init_platform();
  EXPECT_EQ(info()->networkType, 2);
  // Converts the poll interval to frames at 60 a second; an interval of 2 would give 120 frames,
  // enough for one poll.
  const int pollFrames = static_cast<int>(hostkit::Reachability::kPollInterval * 60);
  // Events report changes, not polls: the second NotReachable row expects silence.
  const struct {
    int status;
    std::vector<int> events;  // heard within one poll
  } changes[] = {
      {hostkit::NotReachable, {1}},
      {hostkit::NotReachable, {}},
      {hostkit::ReachableViaWiFi, {2}},
  };
  for (const auto& change : changes) {
    listener.values.clear();
    up = change.status;
    hostkit::RunLoop::main().stepRefreshes(pollFrames);
    EXPECT_EQ(listener.values, change.events) << change.status;
  }
  EXPECT_EQ(info()->networkType, 2);
  // The probe refers to the local variable up, so it must be removed before this function returns.
  hostkit::Reachability::setInterfaceProbe(nullptr);
}

}  // namespace
