// The common component's actions over device-fact fixtures, web pages, the
// keychain UUID, the sign notifications and the App Store rating road
// against a lookup peer on loopback.
#include <cctype>
#include <functional>
#include <set>

#include "hostkit/app/RunLoop.h"
#include "hostkit/device/Device.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/device/Identifiers.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/Locale.h"
#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/foundation/UrlOpener.h"
#include "hostkit/foundation/UserDefaults.h"
#include "hostkit/security/Keychain.h"
#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/WebView.h"
#include "hostkit/ui/views/Window.h"
#include "sdk_bridge/BaseTessary.h"
#include "sdk_bridge/CommonComponent.h"
#include "sdk_bridge/TessaryUser.h"
#include "tests/sdk_bridge/ServicesFixture.h"
#include "tests/support/hostkit/TrustedHttpPeer.h"

namespace {

using nlohmann::json;

// The extra text is pasted in raw before the closing brace, so it must start with a comma and hold
// valid JSON members. For example, rate with the extra ,"title":"T" gives
// {"component":"common","action":"rate","title":"T"}.
std::string common(const std::string& action, const std::string& extra = "") {
  return R"({"component":"common","action":")" + action + "\"" + extra + "}";
}

using CommonComponentTest = ServicesTest;

// One question to the component: given changes the device or user first, then the action runs and
// its whole answer is compared.
struct FactCase {
  const char* action;
  std::function<void()> given;
  const char* answer;
};

TEST_F(CommonComponentTest, DeviceFactsAnswerAtOnce) {
  // Builds a step that changes only the machine name and keeps the other facts. The captured
  // pointer outlives the step because the callers pass string literals.
  auto machine = [](const char* model) {
    return [model] {
      hostkit::DeviceFacts facts = hostkit::Device::shared().facts();
      facts.machine = model;
      hostkit::Device::shared().setFacts(facts);
    };
  };
  auto version = [](const char* text) { return [text] { hostkit::DeviceIdentity::current().systemVersion = text; }; };
  hostkit::Identifiers::current().advertisingIdentifier = "11111111-2222-3333-4444-555555555555";
  // The cases run in order and their changes add up: the missing advertising identifier is tested
  // while the version is still 6.0 from the case before. A model without a known name, such as
  // iPhone10,3, is answered as it stands. The package info case comes after reloadChannel and
  // still expects quorla and 37, so answering "other,99" must not alter the stored channel.
  const FactCase cases[] = {
      {"getDeviceName", machine("iPhone5,3"), "iPhone 5C GSM"},
      {"getDeviceName", machine("iPad4,5"), "iPad Mini 2 Cellular"},
      {"getDeviceName", machine("x86_64"), "Simulator"},
      {"getDeviceName", machine("iPhone10,3"), "iPhone10,3"},
      {"getSystemName", [] {}, "iPhone OS"},
      {"getSystemVersion", version("7.1.2"), "7.1.2"},
      {"getSimOperatorName", [] { hostkit::DeviceIdentity::current().carrierName = ""; }, ""},
      {"getSimOperatorName", [] { hostkit::DeviceIdentity::current().carrierName = "China Mobile"; }, "China Mobile"},
      {"getExternalStorageState", [] {}, "mounted"},
      {"getIdentifier", version("6.0"), R"({"idfa":"11111111-2222-3333-4444-555555555555"})"},
      {"getIdentifier", [] { hostkit::Identifiers::current().advertisingIdentifier.reset(); }, R"({"idfa":""})"},
      {"reloadChannel", [] {}, "other,99"},
      {"getPackageInfo", [] { TessaryUser::currentUser()->set_app_id("77"); },
       R"({"package_name":"com.vortlane.vesk","channel_id":"37","channel":"quorla","app_id":"77"})"},
  };
  for (const auto& c : cases) {
    c.given();
    EXPECT_EQ(act(common(c.action)), c.answer) << c.action;
  }
  hostkit::DeviceIdentity::current().systemVersion = "5.1";
  std::string mac = CommonComponent::getMacAddress();
  EXPECT_EQ(act(common("getIdentifier")), json({{"macAddress", mac}}).dump()) << "before 6.0 the MAC stands in";
  // The address is written as upper-case hexadecimal digits without separators.
  for (char c : mac) EXPECT_TRUE(std::isdigit(c) || (c >= 'A' && c <= 'F'));
}

TEST_F(CommonComponentTest, StorageOfTheWritableFileSystem) {
  std::string total = act(common("getExternalStorageTotalSize"));
  std::string available = act(common("getExternalStorageAvailableSize"));
  // Sizes are answered as decimal text, so they are parsed before being compared. As text, "9"
  // would sort after "10".
  EXPECT_GT(std::stoull(total), 0u);
  EXPECT_LE(std::stoull(available), std::stoull(total));
  // Internal and external storage must report the same total, whereas the free space is only
  // checked for being answered, since it can change between two calls.
  EXPECT_EQ(act(common("getInternalStorageTotalSize")), total);
  EXPECT_EQ(act(common("getInternalStorageAvailableSize")).empty(), false);
  // A folder that cannot be made (its parent is a file) or queried answers -1.
  hostkit::Bundle::mainBundle().setDocumentsPath(documents.write("plain-file", "x") + "/Documents");
  EXPECT_EQ(act(common("getInternalStorageTotalSize")), "-1");
}

TEST_F(CommonComponentTest, UserInfoAndComponentActions) {
  EXPECT_EQ(act(common("setUserInfo", R"(,"id":"u1","name":"Ann","level":12,"sec":"s3")")), "ASYNC");
  TessaryUser* user = TessaryUser::currentUser();
  EXPECT_EQ(user->get_uid(), "u1");
  // The request holds the number 12, and the field stores the text "12". bridgeText would read a
  // number as empty, so this action needs its own conversion.
  EXPECT_EQ(user->get_level(), "12");
  EXPECT_EQ(user->get_vip(), "");
  EXPECT_EQ(user->get_sec(), "s3");
  act(common("setUserInfo"));
  EXPECT_EQ(user->get_uid(), "") << "absent keys clear the field";

  for (const char* name : {"TessaryComponentQUORLA", "TessaryComponentCRASHLYTICS", "TessaryComponentWEIXIN"})
    BaseTessary::sharedBaseTessary()->registerComponent(name);
  json listed = json::parse(act(common("conponentAction")));
  std::multiset<std::string> pairs;
  // Each entry is an object whose first member is used, with the component as key and the action
  // as value; {"weixin":"share"} becomes weixin.share. The multiset ignores the order of the list
  // but still reveals an entry listed twice.
  for (const auto& entry : listed) pairs.insert(entry.begin().key() + "." + entry.begin()->get<std::string>());
  EXPECT_EQ(pairs, (std::multiset<std::string>{"account.userCenter", "account.logout", "account.share",
                                               "crashlytics.crash", "weixin.share"}));
}

TEST_F(CommonComponentTest, SignNotificationsCarryTheRequest) {
  auto& center = hostkit::NotificationCenter::defaultCenter();
  // Drops whatever was posted earlier, so that the three positions checked below belong to the
  // three requests.
  center.clearPosted();
  EXPECT_EQ(act(common("signRegister", R"(,"role":"r1","n":3)")), "ASYNC");
  act(common("signLogin"));
  act(common("signCreateRole"));
  auto posted = center.posted();
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted[0].name, "sign_register");
  EXPECT_EQ(posted[0].userInfo.get("role"), "r1");
  // Notification values are text, so the number 3 arrives as "3". The request's own members,
  // action included, travel along too.
  EXPECT_EQ(posted[0].userInfo.get("n"), "3");
  EXPECT_EQ(posted[0].userInfo.get("action"), "signRegister");
  EXPECT_EQ(posted[1].name, "sign_login");
  // This name has a capital C, unlike the lower-case style of the other two, and an observer has
  // to match it exactly.
  EXPECT_EQ(posted[2].name, "sign_CreateRole");
}

TEST_F(CommonComponentTest, KeychainUuidIsKeptAndSurvivesAnUnwritableKeychain) {
  std::string first = act(common("getCFUUID"));
  // The usual text form of a UUID: 32 hexadecimal digits and 4 hyphens.
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(act(common("getCFUUID")), first);
  EXPECT_EQ(hostkit::Keychain::shared().get("tessary_cfuuid", "tessary_cfuuid"), first);
  EXPECT_EQ(CommonComponent::getDataWithKey("tessary_cfuuid"), first);
  // A new component (a restart) reads the stored one.
  CommonComponent restarted;
  // This instance has not made a UUID itself, so an equal answer can only come from the keychain.
  EXPECT_EQ(restarted.runAction("getCFUUID", BridgeMap::object()), first);

  // The folder does not exist, so the new UUID cannot be stored. The action must answer with a
  // usable one all the same.
  hostkit::Keychain::shared().setStorePath("/nonexistent/folder/keychain.plist");
  CommonComponent unwritable;
  std::string made = unwritable.runAction("getCFUUID", BridgeMap::object());
  EXPECT_EQ(made.size(), 36u);
  hostkit::Keychain::shared().setStorePath("/nonexistent/folder/keychain.plist");  // forget the memory copy
  // With neither a stored copy nor one in the keychain's memory, the same answer has to come from
  // the component itself.
  EXPECT_EQ(unwritable.runAction("getCFUUID", BridgeMap::object()), made) << "one UUID for the whole run";
}

// The expected layout for one page type. The close button's frame is relative to the page, not to
// the window.
struct FrameCase {
  const char* type;  // as the request writes it
  hostkit::Rect page;
  hostkit::Rect close;
};

// Opens a page for each type, measures it and closes it again. Type 0 covers the window, type 2
// leaves the game for the system's opener, and the other values tried here give the smaller framed
// page.
TEST_F(CommonComponentTest, WebPagesOverTheGame) {
  hostkit::Device::shared().usePreset("iphone");
  // The expected frames below are all worked out from this window of 320 by 480.
  auto window = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 480});
  window->makeKeyAndVisible();
  // The framed page takes nine tenths of the window: 320 becomes 288 and 480 becomes 432, which
  // leaves margins of 16 and 24. Its button shrinks from 30 to 27 and sits at 288 - 27 = 261. The
  // large values guard the conversion to an integer: 4294967298 is 2^32 + 2, which would turn into
  // type 2 if cut to 32 bits, and 2^64 would turn into 0. The last case shows that a number
  // written as text is held to the range as well.
  const FrameCase cases[] = {
      {"0", {0, 0, 320, 480}, {290, 0, 30, 30}},
      {"1", {16, 24, 288, 432}, {261, 0, 27, 27}},
      {"3", {16, 24, 288, 432}, {261, 0, 27, 27}},
      // Out of range: held to it, never wrapped round to 0 or 2.
      {"1e300", {16, 24, 288, 432}, {261, 0, 27, 27}},
      {"-1e300", {16, 24, 288, 432}, {261, 0, 27, 27}},
      {"4294967298", {16, 24, 288, 432}, {261, 0, 27, 27}},
      {"18446744073709551616", {16, 24, 288, 432}, {261, 0, 27, 27}},
      {R"("4294967296")", {16, 24, 288, 432}, {261, 0, 27, 27}},
  };
  for (const auto& c : cases) {
    // The type is inserted without added quotes, so a case can supply either a bare number or a
    // quoted one.
    EXPECT_EQ(act(common("openWebView", R"(,"url":"https://example.com/p","type":)" + std::string(c.type))),
              "ASYNC");
    auto pages = hostkit::UiDriver::findByClass("WebView");
    ASSERT_EQ(pages.size(), 1u) << c.type;
    auto* page = static_cast<hostkit::WebView*>(pages[0]);
    EXPECT_EQ(page->requestedURL(), "https://example.com/p");
    EXPECT_TRUE(page->scalesPageToFit()) << c.type;
    const hostkit::Rect& frame = page->frame();
    // The frames are floating-point products, so they are compared with a tolerance instead of
    // exactly.
    EXPECT_NEAR(frame.x, c.page.x, 1e-9);
    EXPECT_NEAR(frame.y, c.page.y, 1e-9);
    EXPECT_NEAR(frame.width, c.page.width, 1e-9);
    EXPECT_NEAR(frame.height, c.page.height, 1e-9);
    ASSERT_EQ(page->subviews().size(), 1u);
    auto* close = static_cast<hostkit::Button*>(page->subviews()[0].get());
    EXPECT_EQ(close->image(), "tessry_close");
    EXPECT_NEAR(close->frame().x, c.close.x, 1e-9);
    EXPECT_NEAR(close->frame().width, c.close.width, 1e-9);
    EXPECT_NEAR(close->frame().height, c.close.height, 1e-9);
    // Closing matters for the loop too: a page left open would make the next round find two.
    ASSERT_TRUE(hostkit::UiDriver::tap(*close));
    EXPECT_TRUE(hostkit::UiDriver::findByClass("WebView").empty()) << "the close button removes the page";
  }
  // Type 2 is tested apart because it creates no page to measure; the address goes to the opener
  // instead.
  hostkit::clearOpenedURLs();
  EXPECT_EQ(act(common("openWebView", R"(,"url":"https://example.com/out","type":2)")), "ASYNC");
  EXPECT_EQ(hostkit::openedURLs(), std::vector<std::string>{"https://example.com/out"});
  EXPECT_TRUE(hostkit::UiDriver::findByClass("WebView").empty());
}

// The rating road against a scripted lookup peer.
class RateTest : public CommonComponentTest {
 protected:
  // Prepares one lookup. The peer has to run before the settings are written, because they contain
  // its URL, and the preferred language supplies the CN in the path it serves. A failed assertion
  // here leaves only this helper, not the calling test.
  void start(const json& lookupRoute) {
    peer = std::make_unique<testsupport::TrustedHttpPeer>(json{{"/CN/lookup", lookupRoute}});
    ASSERT_TRUE(peer->started());
    hostkit::setPreferredLanguages({"zh-Hans-CN"});
    settings =
        documents.write("res/bridge_settings.json",
                        json{{"app_store_lookup_url", peer->url("")}, {"app_store_ratings_host", "apps.test"}}.dump());
    hostkit::Bundle::mainBundle().setResourcePath(documents.path("res"));
    component = static_cast<CommonComponent*>(BaseTessary::sharedBaseTessary()->component("common"));
    hostkit::clearOpenedURLs();
  }
  // The rate action answers before its lookup is finished, so the main loop has to run until the
  // component reports the end. The limit turns a lookup that never ends into a failure.
  void finishLookup() {
    ASSERT_TRUE(hostkit::RunLoop::main().runUntil([&] { return !component->isLookingUp(); }, 20));
  }
  std::unique_ptr<testsupport::TrustedHttpPeer> peer;
  std::string settings;
  CommonComponent* component = nullptr;
  const std::string kAsk = R"(,"title":"T","message":"Rate us?","cancelTitle":"No","otherTitle":"Yes")";
  const std::string kPage = "itms-apps://apps.test/WebObjects/MZStore.woa/wa/viewSoftware?id=";
};

// Follows the whole road once: the reply's first trackId, 123456789 and not 5, is kept in the
// component and in the user defaults, then the alert appears, and its Yes button opens the store
// page.
TEST_F(RateTest, LookupFindsTheIdSavesItAndShowsTheAlert) {
  start({{"body", R"({"resultCount":1,"results":[{"trackId":123456789,"trackName":"x"},{"trackId":5}]})"}});
  EXPECT_EQ(act(common("rate", kAsk)), "ASYNC");
  finishLookup();
  auto seen = peer->requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/CN/lookup?bundleId=com.vortlane.vesk");
  EXPECT_EQ(component->appstoreID(), "123456789");
  EXPECT_EQ(hostkit::UserDefaults::standard().stringForKey("APPSTORE_ID"), "123456789");
  auto alert = hostkit::UiDriver::topAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "T");
  EXPECT_EQ(alert->message(), "Rate us?");
  ASSERT_TRUE(hostkit::UiDriver::pressAlertButton("Yes"));
  EXPECT_EQ(hostkit::openedURLs(), std::vector<std::string>{kPage + "123456789"});

  // Known now: no second lookup; without a message the page opens at once.
  hostkit::clearOpenedURLs();
  EXPECT_EQ(act(common("rate", R"(,"title":"T")")), "ASYNC");
  EXPECT_EQ(hostkit::openedURLs(), std::vector<std::string>{kPage + "123456789"});
  // The review address is expected for 6.1. The version is changed only now, because the checks
  // above expect the other form of the page address.
  hostkit::DeviceIdentity::current().systemVersion = "6.1";
  EXPECT_EQ(
      component->ratingsURL(),
      "itms-apps://apps.test/WebObjects/MZStore.woa/wa/viewContentsUserReviews?type=Purple+Software&id=123456789");
  // Still one request in total, so the second rate used the identifier it already had.
  EXPECT_EQ(peer->requests().size(), 1u);
}

TEST_F(RateTest, AFoundIdWithoutMessageOpensThePageAndRateButtonIsFoundByTitle) {
  // This reply gives the identifier as text, while the first test gives a number; both forms are
  // accepted.
  start({{"body", R"({"results":[{"trackId":"42"}]})"}});
  act(common("rate", R"(,"title":"T")"));
  finishLookup();
  EXPECT_EQ(hostkit::openedURLs(), std::vector<std::string>{kPage + "42"}) << "same rule as rate: no message, no alert";
  EXPECT_FALSE(hostkit::UiDriver::topAlert());

  hostkit::clearOpenedURLs();
  // Without a cancelTitle the confirming button moves to index 0, so the choice has to go by the
  // button's title and not by its position.
  act(common("rate", R"(,"message":"M","otherTitle":"Rate")"));
  ASSERT_TRUE(hostkit::UiDriver::topAlert());
  ASSERT_TRUE(hostkit::UiDriver::pressAlertButton("Rate")) << "the only button, at index 0";
  EXPECT_EQ(hostkit::openedURLs(), std::vector<std::string>{kPage + "42"});

  hostkit::clearOpenedURLs();
  act(common("rate", R"(,"message":"M")"));
  auto alert = hostkit::UiDriver::topAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->buttons(), std::vector<std::string>{"取消"}) << "a message alone still gets a way out";
  ASSERT_TRUE(hostkit::UiDriver::pressAlertButton("取消"));
  EXPECT_FALSE(hostkit::UiDriver::topAlert());
  // The cancel button must only close the alert, even though the identifier is known by now.
  EXPECT_TRUE(hostkit::openedURLs().empty());
}

TEST_F(RateTest, FailedLookupsEndSilently) {
  // Four ways for a reply to hold no identifier: an empty result list, a result without a trackId,
  // a body that is not JSON, and a server error.
  const json routes[] = {
      {{"body", R"({"results":[]})"}},
      {{"body", R"({"results":[{"trackName":"no id"}]})"}},
      {{"body", "<html>not json</html>"}},
      {{"status", 500}, {"body", ""}},
  };
  for (const auto& route : routes) {
    start(route);
    act(common("rate", kAsk));
    finishLookup();
    // Nothing may be kept from a failed lookup. A stored identifier would also spare the next
    // round its lookup, and that route would go untested.
    EXPECT_EQ(component->appstoreID(), "") << route.dump();
    EXPECT_TRUE(hostkit::openedURLs().empty());
    EXPECT_FALSE(hostkit::UiDriver::topAlert());
    EXPECT_TRUE(scripts.callbacks.empty()) << "the scripts get no answer for a failed lookup";
  }
}

TEST_F(RateTest, RefusedAndSlowLookupsEndSilentlyAndOneRunsAtATime) {
  start({{"delay_ms", 3000}, {"body", R"({"results":[{"trackId":7}]})"}});
  // Well below the peer's delay of three seconds, so the timeout ends the lookup before the reply
  // with id 7 can arrive.
  component->lookupTimeout = 0.5;
  act(common("rate", kAsk));
  EXPECT_TRUE(component->isLookingUp());
  act(common("rate", R"(,"message":"second")"));  // during the lookup: only the texts change
  finishLookup();
  EXPECT_EQ(component->appstoreID(), "");
  EXPECT_EQ(peer->requests().size(), 1u) << "one lookup at a time";
  // The later request replaces the earlier one as a whole: the title and button texts of the first
  // are gone, not merged in.
  EXPECT_EQ(component->rateMsg, (BridgeMap{{"component", "common"}, {"action", "rate"}, {"message", "second"}}));

  // The rewritten file takes effect on the next rate without any reload, so the lookup address
  // must not be held from the first lookup. The new address points to a loopback port expected to
  // refuse the connection.
  documents.write("res/bridge_settings.json", json{{"app_store_lookup_url", "http://127.0.0.1:1"}}.dump());
  act(common("rate", kAsk));
  finishLookup();
  EXPECT_EQ(component->appstoreID(), "");
  EXPECT_FALSE(hostkit::UiDriver::topAlert());
}

TEST_F(RateTest, AnIdInTheUserDefaultsNeedsNoLookup) {
  start({{"body", R"({"results":[{"trackId":7}]})"}});
  // Set after start, which shows that the component consults the defaults when rate is called. The
  // peer would answer 7, so opening page 900 proves where the identifier came from.
  hostkit::UserDefaults::standard().setString("APPSTORE_ID", "900");
  act(common("rate"));
  EXPECT_FALSE(component->isLookingUp());
  EXPECT_EQ(hostkit::openedURLs(), std::vector<std::string>{kPage + "900"});
  EXPECT_TRUE(peer->requests().empty());
}

TEST(LookupReplyTest, ReadsTheFirstTrackId) {
  EXPECT_EQ(lookupTrackId(R"({"results":[{"trackId":1},{"trackId":2}]})"), "1");
  EXPECT_EQ(lookupTrackId(R"({"results":[{"trackId":"x9"}]})"), "x9");
  // The text has to be an object whose results form a list starting with an object. Its trackId
  // must be non-empty text or a whole number that is not negative, so -3 and 1.5 are refused, and
  // so is text cut off in the middle.
  for (const char* bad : {"", "[]", "{}", R"({"results":{}})", R"({"results":[1]})", R"({"results":[{"trackId":-3}]})",
                          R"({"results":[{"trackId":1.5}]})", R"({"results":[{"trackId":""}]})", R"({"results":[{"tr)"})
    EXPECT_FALSE(lookupTrackId(bad)) << bad;
}

}  // namespace
