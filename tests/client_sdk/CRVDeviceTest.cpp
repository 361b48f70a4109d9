// The device record and the keychain device id.
#include <gtest/gtest.h>

#include "ClientSdkFixture.h"
#include "client_sdk/BasicSDK/CRVDevice.h"
#include "client_sdk/BasicSDK/KeychainHelper.h"
#include "framework/crypto/PlatformTool.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/device/Identifiers.h"
#include "hostkit/net/Reachability.h"
#include "hostkit/security/Keychain.h"

namespace {

class CRVDeviceTest : public ClientSdkTest {};

TEST_F(CRVDeviceTest, DeviceIdIsStoredOnceAndSurvivesARestart) {
  const std::string first = CRVDevice::getDeviceId();
  EXPECT_EQ(first, "6D92078A-8246-4BA4-AE5B-76104861E7DC");
  // With another advertising identifier in place, an id worked out afresh could differ; getting
  // the first one back shows that it was kept.
  hostkit::Identifiers::current().advertisingIdentifier = "00000000-1111-2222-3333-444444444444";
  EXPECT_EQ(CRVDevice::getDeviceId(), first);
  // Both steps are needed: the reset drops what the class remembers, and setting the path again
  // makes the keychain load its file, so the id can only come from the store.
  CRVDevice::resetForTests();                                                  // a restart:
  hostkit::Keychain::shared().setStorePath(resources.path("keychain.plist"));  // the store read again
  EXPECT_EQ(CRVDevice::getDeviceId(), first);
  EXPECT_EQ(KeychainHelper::getValueForService("CRV_SERVICE", "CRV_DEVICE_ID"), first);
}

TEST_F(CRVDeviceTest, AnUnwritableKeychainStillKeepsTheIdOfTheRun) {
  // No folder can be created under /proc, so the id can't be written out and has to be held in
  // memory.
  hostkit::Keychain::shared().setStorePath("/proc/no-such-folder/keychain.plist");
  const std::string first = CRVDevice::getDeviceId();
  hostkit::Identifiers::current().advertisingIdentifier = "00000000-1111-2222-3333-444444444444";
  // Unlike the restart above there is no resetForTests here: the copy held by the class is the one
  // thing left to answer with.
  hostkit::Keychain::shared().setStorePath("/proc/no-such-folder/keychain.plist");  // forgets what it held
  EXPECT_EQ(CRVDevice::getDeviceId(), first);
}

TEST_F(CRVDeviceTest, RecordKeysNetworkAndBase64) {
  struct Case {
    int status;
    const char* network;  // nullptr: left out
  };
  // Status 7 is none of the known values, and the record then omits the key instead of sending an
  // empty or made-up network name.
  const Case cases[] = {{0, "NO_NET"}, {1, "WIFI"}, {2, "GPRS"}, {7, nullptr}};
  for (const auto& c : cases) {
    hostkit::Reachability::pushStatus(hostkit::Reachability::Kind::Host, c.status);
    const CRVDict record = CRVDevice::deviceRecord();
    if (c.network)
      EXPECT_EQ(record.value("network", ""), c.network);
    else
      EXPECT_FALSE(record.contains("network"));
  }
  const CRVDict record = CRVDevice::deviceRecord();
  for (const char* key : {"idfa", "idfv", "device_id", "model", "os_version", "system_name"})
    EXPECT_TRUE(record.contains(key)) << key;
  // Whether an address exists depends on the machine running the test, so its form is checked only
  // when the key is there.
  if (record.contains("mac")) {
    const std::string mac = record["mac"];
    // Six pairs of digits and five colons make 17 characters, with the colons at 2, 5, 8, 11 and
    // 14.
    EXPECT_EQ(mac.size(), 17u);
    for (size_t i = 2; i < 17; i += 3) EXPECT_EQ(mac[i], ':');
    for (char c : mac) EXPECT_FALSE(c >= 'a' && c <= 'f') << mac;
  }
  const std::string encoded = CRVDevice::getBase64DeviceInfo();
  // Some base64 encoders break long output into lines; this text has to stay on one.
  EXPECT_EQ(encoded.find('\n'), std::string::npos);
  EXPECT_EQ(PlatformTool::base64_decode(encoded), CRVDevice::getDeviceInfo());
}

TEST_F(CRVDeviceTest, SystemNameAndVersionAreTheDeviceIdentitys) {
  hostkit::DeviceIdentity::current().systemName = "iPadOS";
  hostkit::DeviceIdentity::current().systemVersion = "9.3";
  const CRVDict record = CRVDevice::deviceRecord();
  EXPECT_EQ(record.value("system_name", ""), "iPadOS");
  EXPECT_EQ(record.value("os_version", ""), "9.3");
}

TEST_F(CRVDeviceTest, MacAddressIsUpperCaseWithColonsOrAbsent) {
  hostkit::setPrimaryInterfaceName("lo");
  // The loopback interface has an all-zero hardware address, which is still a valid answer and
  // differs from having none.
  EXPECT_EQ(CRVDevice::getMacAddress(), std::optional<std::string>("00:00:00:00:00:00"));
  hostkit::setPrimaryInterfaceName("no-such-interface0");
  // An unknown interface gives an empty optional and a log line, and the record then has no mac
  // key at all.
  EXPECT_FALSE(CRVDevice::getMacAddress());
  EXPECT_TRUE(log.contains("Error: if_nametoindex failure"));
  EXPECT_FALSE(CRVDevice::deviceRecord().contains("mac"));
  hostkit::setPrimaryInterfaceName("");
}

}  // namespace
