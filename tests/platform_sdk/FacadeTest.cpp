// The facade's configuration, request header, device record and validators.
#include <gtest/gtest.h>

#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/device/Identifiers.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/Locale.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/platform_sdk/PlatformServer.h"

namespace {

class Facade : public PlatformTest {};

TEST_F(Facade, ConfigurationChoosesTheServerSetAndStoresTheFlags) {
  // The accessors return references to shared sets, so the assignment changes what the next
  // configuration picks from. Each set holds the account server, its https twin and the service
  // centre, in that order.
  quorlaPlatform::releaseServers() = {"https://r/", "https://rs/", "http://rc/"};
  quorlaPlatform::testServers() = {"https://t/", "https://ts/", "http://tc:8080/"};
  quorlaPlatform* platform = quorlaPlatform::sharedPlatform();
  platform->initQLWithAppId("10110", true, false, 1, true, true, false, true);
  EXPECT_EQ(platform->serverDomain, "https://t/");
  EXPECT_EQ(platform->httpsServerDomain, "https://ts/");
  EXPECT_EQ(platform->serviceCenterServer, "http://tc:8080/");
  EXPECT_TRUE(platform->isLandSpace && platform->ipadRotate && platform->isAccountBind && platform->onlyOnePlay);
  EXPECT_FALSE(platform->isShowQL || platform->isShowService);
  EXPECT_EQ(platform->logintype, 1u);
  // Configures the same object again with the trailing arguments left out. ipadRotate and
  // isAccountBind were true before, so this shows that a new configuration overwrites old flags
  // instead of adding to them.
  platform->initQLWithAppId("7", false, true, 0, false);
  EXPECT_EQ(platform->serverDomain, "https://r/");
  EXPECT_FALSE(platform->ipadRotate || platform->isShowService || platform->isAccountBind);
}

TEST_F(Facade, BuiltInReleaseBasesAreHttps) {
  // The deployment defaults, whatever tests point the sets at.
  EXPECT_EQ(std::string(QL_DEFAULT_RELEASE_SERVER).rfind("https://", 0), 0u);
  EXPECT_EQ(std::string(QL_DEFAULT_RELEASE_SERVICE).rfind("https://", 0), 0u) << "it carries the session cookie";
  EXPECT_EQ(std::string(QL_DEFAULT_TEST_SERVER).rfind("https://", 0), 0u);
  EXPECT_NE(std::string(QL_DEFAULT_TEST_SERVICE).find(":8080/"), std::string::npos);
}

// The address comes back as text in both cases: the loopback interface has an all-zero one, and an
// unknown interface gives the failure message in place of an address. A caller has to compare the
// text to tell them apart.
TEST_F(Facade, MacTextOfThePrimaryInterfaceOrTheFailure) {
  hostkit::setPrimaryInterfaceName("lo");
  EXPECT_EQ(quorlaPlatform::getMacAddress(), "00:00:00:00:00:00");
  hostkit::setPrimaryInterfaceName("no-such-if0");
  EXPECT_EQ(quorlaPlatform::getMacAddress(), "if_nametoindex failure");
  // The name is set for the whole process, so the made-up interface must not stay behind for later
  // tests.
  hostkit::setPrimaryInterfaceName("");
}

TEST_F(Facade, HeaderFieldsInOrder) {
  quorlaPlatform* platform = quorlaPlatform::sharedPlatform();
  platform->initQLWithAppId("10110", false, true, 2, false, true, true, true);
  QLDict header = quorlaPlatform::createHTTPHeader();
  std::vector<std::string> keys;
  // Collects the keys in iteration order. "device" ahead of "appid" shows that the dictionary
  // keeps the order of insertion and does not sort by name.
  for (const auto& entry : header.items()) keys.push_back(entry.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"device", "appid", "sdk_version", "language"}));
  EXPECT_EQ(header["appid"], "10110");
  EXPECT_EQ(header["sdk_version"], "D1.0.5");
  EXPECT_EQ(QLDict::parse(header["device"].get<std::string>()), platform->deviceInfo);
  QLUser::sharedPlatform().sessionId = "";
  EXPECT_FALSE(quorlaPlatform::createHTTPHeader().contains("Cookie"));
  // The header is built anew on each call, so a changed session id shows at once, without another
  // configuration.
  QLUser::sharedPlatform().sessionId = "s1";
  EXPECT_EQ(quorlaPlatform::createHTTPHeader()["Cookie"], "quorla_go=s1");
  platform->initQLWithAppId("10110", false, true, 2, false);
  EXPECT_EQ(quorlaPlatform::getQLPlatformSDKVersion(), "1.1.1.0");
}

// Only the first preferred language counts, and it must match exactly: "en-US" is not "en" and
// falls back to "s-cn", as do "fr" and an empty list. In "zh-Hant", "en" the second entry is
// ignored.
TEST_F(Facade, LanguagesMapByExactMatch) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"en"}, "en"},   {{"en-US"}, "s-cn"}, {{"zh-Hans"}, "s-cn"}, {{"zh-Hant", "en"}, "t-cn"},
      {{"fr"}, "s-cn"}, {{}, "s-cn"}};
  for (const auto& [languages, expected] : cases) {
    hostkit::setPreferredLanguages(languages);
    EXPECT_EQ(quorlaPlatform::getPreferredLanguage(), expected);
  }
}

// Follows device_id through three sources: a made-up id while the advertising identifier is all
// zeros, the advertising identifier once it is real, and the mac text on system version 5.1. The
// record is rebuilt by each configuration, so every change needs another init call before it
// shows.
TEST_F(Facade, DeviceRecordReplacesAZeroAdvertisingIdEachTime) {
  hostkit::Identifiers::current().advertisingIdentifier = hostkit::Identifiers::kZeroUuid;
  quorlaPlatform* platform = quorlaPlatform::sharedPlatform();
  platform->initQLWithAppId("1", false, true, 2, false);
  const std::string first = platform->deviceInfo["device_id"];
  EXPECT_NE(first, hostkit::Identifiers::kZeroUuid);
  // The text form of a UUID has 32 hex digits and 4 hyphens.
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(platform->deviceInfo["os"], "ios8.100000");
  // Only device_id is replaced; idfa still reports the zero identifier as it was read.
  EXPECT_EQ(platform->deviceInfo["idfa"], hostkit::Identifiers::kZeroUuid);
  EXPECT_EQ(platform->deviceInfo["idfv"], "VE000000-1111-2222-3333-444444444444");
  platform->initQLWithAppId("1", false, true, 2, false);
  // The made-up id is not kept between configurations, so it cannot serve to recognise a device
  // later.
  EXPECT_NE(platform->deviceInfo["device_id"], first);
  hostkit::Identifiers::current().advertisingIdentifier = "AD000000-1111-2222-3333-444444444444";
  platform->initQLWithAppId("1", false, true, 2, false);
  EXPECT_EQ(platform->deviceInfo["device_id"], "AD000000-1111-2222-3333-444444444444");
  // Identifiers are left as they were; the older system version alone switches the record from
  // idfa to mac.
  hostkit::DeviceIdentity::current().systemVersion = "5.1";
  platform->initQLWithAppId("1", false, true, 2, false);
  EXPECT_TRUE(platform->deviceInfo.contains("mac"));
  EXPECT_FALSE(platform->deviceInfo.contains("idfa"));
  EXPECT_EQ(platform->deviceInfo["device_id"], platform->deviceInfo["mac"]);
}

TEST_F(Facade, ValidatorsMatchWholeStrings) {
  // One row per check, with the validator as a plain function pointer, so the three validators
  // share a single loop. The text is optional because the validators also accept a missing value.
  struct Case {
    bool (*check)(const std::optional<std::string>&);
    std::optional<std::string> text;
    bool valid;
  };
  // The near misses mark the limits: a blank before or after an address, a six-letter ending, ten
  // digits instead of eleven, and passwords of five and nineteen characters. The phone number with
  // a final newline matters because "$" in many regex dialects also matches before it. The last
  // row passes because Arabic-Indic digits count as digits too.
  const std::vector<Case> cases = {
      {quorlaPlatform::isValidateEmail, "amy@example.com", true},
      {quorlaPlatform::isValidateEmail, "amy@example.com ", false},
      {quorlaPlatform::isValidateEmail, "x amy@example.com", false},
      {quorlaPlatform::isValidateEmail, "amy@example.museum", false},
      {quorlaPlatform::isValidateEmail, std::nullopt, false},
      {quorlaPlatform::isValidatePhone, "10000000000", true},
      {quorlaPlatform::isValidatePhone, "1000000000", false},
      {quorlaPlatform::isValidatePhone, "13800000000\n", false},
      {quorlaPlatform::isValidatePassword, "abc_12", true},
      {quorlaPlatform::isValidatePassword, "abc12", false},
      {quorlaPlatform::isValidatePassword, "abcdefghij123456789", false},
      {quorlaPlatform::isValidatePassword, "密码密码密码", true},
      {quorlaPlatform::isValidatePassword, "abc-123", false},
      {quorlaPlatform::isValidatePhone, "13800٠٠٠٠٠٠", true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.check(c.text), c.valid) << c.text.value_or("(none)");
}

TEST_F(Facade, UserInfoAndImagesAndOrientation) {
  EXPECT_TRUE(quorlaPlatform::getQLUserInfo().empty());
  QLUser::sharedPlatform().pid = "p1";
  QLUser::sharedPlatform().username = "amy";
  // Only the fields that have been set appear, with pid ahead of username; before that the result
  // was empty.
  EXPECT_EQ(quorlaPlatform::getQLUserInfo().entries(),
            (std::vector<std::pair<std::string, std::string>>{{"pid", "p1"}, {"username", "amy"}}));
  // The lookup starts from the bundle's resource path, so that path has to point at the scratch
  // folder before an image is asked for.
  hostkit::Bundle::mainBundle().setResourcePath(scratch.path("res"));
  scratch.write("res/Resouse.bundle/logo.png", "png");
  EXPECT_EQ(quorlaPlatform::imageInBundleWithName("logo.png"), scratch.path("res/Resouse.bundle/logo.png"));
  // Names that give no path: two dots, no extension, a file that is not there, and a step out of
  // the bundle.
  for (const char* name : {"a.b.png", "logo", "missing.png", "../x.png"})
    EXPECT_FALSE(quorlaPlatform::imageInBundleWithName(name)) << name;
  quorlaPlatform::sharedPlatform()->isLandSpace = true;
  // Bits 3 and 4 make 8 + 16 = 24, the two landscape orientations in UIKit's mask.
  EXPECT_EQ(quorlaPlatform::sharedPlatform()->supportedInterfaceOrientationsForWindow(), (1u << 3) | (1u << 4));
}

}  // namespace
