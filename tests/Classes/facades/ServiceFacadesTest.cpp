// The analytics agent, dictionary builder, rating prompt and microblog
// engine through their script bindings, over the local service clients and
// scripted peers on loopback.
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "Classes/VLAppRate.h"
#include "Classes/VLWBEngine.h"
#include "framework/eventmap/VLEventTypes.h"
#include "framework/head/AppInformation.h"
#include "hostkit/app/Application.h"
#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/UrlOpener.h"
#include "hostkit/foundation/UserDefaults.h"
#include "hostkit/net/Reachability.h"
#include "hostkit/security/Keychain.h"
#include "hostkit/services/AnalyticsClient.h"
#include "hostkit/services/AppRater.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/RootWindow.h"
#include "hostkit/ui/views/ViewController.h"
#include "hostkit/ui/views/WebView.h"
#include "hostkit/ui/views/Window.h"
#include "hostkit/window/WindowInput.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/quorlaPlatform.h"
#include "tests/Classes/facades/FacadeFixture.h"
#include "tests/support/framework/ContextEvents.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/hostkit/SteppedClock.h"
#include "tests/support/hostkit/TouchCountingView.h"
#include "tests/support/hostkit/TrustedHttpPeer.h"

namespace {

using nlohmann::json;
using testsupport::eventRecord;
using testsupport::TrustedHttpPeer;

// Runs the service scripts over a scratch folder that holds the documents, the keychain file and
// the settings. A test starts its peer, hands the peer's addresses to useSettings(), runs a script
// and then waits on the main loop for what the peer or the event context has seen.
class ServiceFacadesTest : public FacadeTest {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    hostkit::Bundle::mainBundle().setDocumentsPath(folder.path("Documents"));
    hostkit::Keychain::shared().setStorePath(folder.path("Documents/keychain.plist"));
    // Reloaded after the documents path has moved, so values read under the earlier path do not
    // linger in memory.
    hostkit::UserDefaults::standard().reload();
  }
  void TearDown() override {
    hostkit::Keychain::shared().setStorePath("");
    hostkit::Bundle::mainBundle().resetForTests();
    // Again after the path change: the bundle is back on its own paths before the defaults are
    // read anew.
    hostkit::UserDefaults::standard().reload();
    FacadeTest::TearDown();
  }
  // Points the service addresses at the peer.
  void useSettings(const json& settings) {
    // The addresses are read from the resource folder when a service starts, so this has to come
    // before the script call that starts it. A test that changes an address later calls it again
    // and lets the scripts init again.
    folder.write("res/bridge_settings.json", settings.dump());
    hostkit::Bundle::mainBundle().setResourcePath(folder.path("res"));
  }
  // Keeps the main loop turning during the wait, so work queued there goes on; false means the
  // limit passed before `done` held.
  bool waitFor(const std::function<bool()>& done) { return hostkit::RunLoop::main().runUntil(done, 20); }

  // As a member it outlives TearDown(), which first detaches the keychain and the bundle from it.
  testsupport::ScratchFolder folder{"shell-service-facades"};
};

TEST_F(ServiceFacadesTest, AnalyticsBatchReachesThePeerWithTypedValues) {
  TrustedHttpPeer peer(json{{"/batch", {{"body", "{}"}}}});
  ASSERT_TRUE(peer.started());
  useSettings({{"analytics_url", peer.url("/batch")}});
  // The calls before sharedAPIWithToken() must leave no trace in the posts. setObject() returns
  // key and value for a text but the key alone for a number, and '12' counts as a number.
  // registerSuperPropertiesOnce() fills gaps without overwriting: "lvl" was set to 3, then 4.5,
  // and stays 4.5 although `once` offers 9, while "first" is new and is added.
  run("assert(VLMPAgent.isInited == false)\n"
      "local early = VLToNSDictionary:create()\n"
      "VLMPAgent:track('early', early); VLMPAgent:identifyUser('x'); VLMPAgent:flush(); VLMPAgent:deleteCurrentUser()\n"
      "assert(VLMPAgent:sharedAPIWithToken('tok') == 'tok')\n"
      "assert(VLMPAgent.isInited == true)\n"
      "local m = VLToNSDictionary:create()\n"
      "local k, v = m:setObject('name', 'ann'); assert(k == 'name' and v == 'ann')\n"
      "local k2, extra = m:setObject('n', '12'); assert(k2 == 'n' and extra == nil, 'a numeric text takes the float "
      "form')\n"
      "m:setObject('lvl', 3); m:setObject('lvl', 4.5)\n"
      "VLMPAgent:registerSuperProperties(m)\n"
      "local once = VLToNSDictionary:create(); once:setObject('lvl', 9); once:setObject('first', 'yes')\n"
      "assert(VLMPAgent:registerSuperPropertiesOnce(once, 'dflt') == 'dflt')\n"
      "assert(VLMPAgent:track('start') == 'start')\n"
      "VLMPAgent:identifyUser('u1')\n"
      "local a, b = VLMPAgent:setUserProperty('gold', 'tier'); assert(a == 'gold' and b == 'tier')\n"
      "local c, d = VLMPAgent:setUserProperty(7, 'coins'); assert(c == 'coins' and d == nil)\n"
      "assert(VLMPAgent:incrementUserPropertyWithKey('wins', 2.7) == 'wins')\n"
      "VLMPAgent:incrementUserPropertyWithKey('plays')\n"
      "VLMPAgent:append('sword', 'items')\n"
      "VLMPAgent:flushEvents()\n"
      "VLMPAgent:flushPeople()\n"
      "VLMPAgent.isInited = false; assert(VLMPAgent.isInited == false)");
  // flushEvents() and flushPeople() make one post each, hence two requests.
  ASSERT_TRUE(waitFor([&] { return peer.requests().size() == 2; }));
  auto seen = peer.requests();
  // The two posts travel on their own; tell them apart by what they carry.
  const size_t eventsPost = json::parse(seen[0].body)["events"].empty() ? 1 : 0;
  EXPECT_EQ(seen[eventsPost].method, "POST");
  json events = json::parse(seen[eventsPost].body);
  EXPECT_EQ(events["token"], "tok");
  EXPECT_TRUE(events["people"].empty());
  ASSERT_EQ(events["events"].size(), 1u) << "nothing before the start is kept";
  json start = events["events"][0];
  EXPECT_EQ(start["event"], "start");
  // track('start') was given no properties of its own, so these are the registered ones, merged
  // from both calls.
  EXPECT_EQ(start["properties"], json({{"name", "ann"}, {"n", 12.0}, {"lvl", 4.5}, {"first", "yes"}}));
  // The json library holds 12 and 12.0 to be equal, so the comparison above cannot tell the
  // number's type and it is asked for separately.
  EXPECT_TRUE(start["properties"]["n"].is_number_float());
  // With two posts, 1 - eventsPost is the index of the other one. Its five entries keep the
  // script's order: tier set, coins set, wins and plays incremented, items appended.
  json people = json::parse(seen[1 - eventsPost].body)["people"];
  ASSERT_EQ(people.size(), 5u);
  EXPECT_EQ(people[0], json({{"distinct_id", "u1"}, {"op", "set"}, {"properties", {{"tier", "gold"}}}}));
  EXPECT_TRUE(people[1]["properties"]["coins"].is_number_float());
  EXPECT_EQ(people[2]["properties"], json({{"wins", 2}})) << "the integer form: 2.7 adds 2";
  EXPECT_TRUE(people[2]["properties"]["wins"].is_number_integer());
  // An increment without an amount adds 1.
  EXPECT_EQ(people[3]["properties"], json({{"plays", 1}}));
  EXPECT_EQ(people[4]["op"], "append");
  // The client lives for the process, so its token and registered properties are dropped before
  // another test uses it.
  hostkit::AnalyticsClient::resetForTests();
}

// Tests the rating prompt on a stepped clock and with a pushed network state, so waiting periods
// pass without real waiting. The prompter is a single object shared by the process; its state is
// copied in SetUp() and written back in TearDown(), or one test's limits and labels would govern
// the next.
class RatePromptTest : public ServiceFacadesTest {
 protected:
  void SetUp() override {
    ServiceFacadesTest::SetUp();
    // The prompter lives for the process: each test starts from the
    // settings the scripts' first use gives it.
    VLAppRate::instance();
    settings_.emplace(hostkit::AppRater::shared());
    // A prompt needs a network, so one is reported here; otherwise the missing network would hide
    // what the counters decide.
    hostkit::Reachability::pushStatus(hostkit::Reachability::Kind::Internet, hostkit::ReachableViaWiFi);
  }
  void TearDown() override {
    hostkit::AppRater::shared() = *settings_;
    hostkit::Reachability::resetForTests();
    ServiceFacadesTest::TearDown();
  }
  // Optional because the copy can be made only after VLAppRate::instance() has run, which is later
  // than the fixture's construction.
  std::optional<hostkit::AppRater> settings_;
  testsupport::SteppedClock clock;
  // Records these three events and their order, so a test can tell which button's choice reached
  // the scripts.
  testsupport::ContextEvents events{{EVT_RATE_ATTEMPT, EVT_RATE_DECLINE, EVT_RATE_REMIND}};
};

TEST_F(RatePromptTest, SettingsByName) {
  // Names are matched to the letter: 'Message' with a capital changes nothing, and unknown names
  // are ignored without an error. The setters hand the name back, which is what the asserts look
  // at.
  run("local r = VLAppRate:instance()\n"
      "assert(r == VLAppRate:instance())\n"
      "local n, t = r:setStringField('message', 'Hi'); assert(n == 'message' and t == 'Hi')\n"
      "r:setStringField('Message', 'ignored'); r:setStringField('nothing', 'x')\n"
      "assert(r:setIntegerField('daysUntilPrompt', 3) == 'daysUntilPrompt')\n"
      "r:setIntegerField('usesUntilPrompt', 2.9)\n"
      "r:setIntegerField('remindPeriod', 2)\n"
      "r:setIntegerField('appStoreID', 5150)\n"
      "r:setIntegerField('unknown', 1)\n"
      "assert(r:setBooleanField('promptAtLaunch', false) == 'promptAtLaunch')\n"
      "r:setBooleanField('debug', true)");
  const hostkit::AppRater& rater = hostkit::AppRater::shared();
  EXPECT_EQ(rater.message, "Hi");
  // The title and the button labels were not touched by the script and still carry the texts from
  // the first use of instance(); the message alone was replaced.
  EXPECT_EQ(rater.messageTitle, "请给予评价");
  EXPECT_EQ(rater.cancelButtonLabel, "不再提醒");
  EXPECT_EQ(rater.remindButtonLabel, "稍后提醒");
  EXPECT_EQ(rater.rateButtonLabel, "去评价");
  EXPECT_FLOAT_EQ(rater.daysUntilPrompt, 3.0f);
  EXPECT_FLOAT_EQ(rater.remindPeriod, 2.0f);
  // This setting is a whole number, so the script's 2.9 is cut to 2, while the days and the remind
  // period are floats.
  EXPECT_EQ(rater.usesUntilPrompt, 2);
  EXPECT_EQ(rater.eventsUntilPrompt, 10);
  EXPECT_EQ(rater.appStoreID, 5150);
  EXPECT_FALSE(rater.promptAtLaunch);
  EXPECT_FALSE(rater.debug) << "debug is no setting the scripts may change";
  EXPECT_FALSE(rater.onlyPromptIfLatestVersion);
}

TEST_F(RatePromptTest, SettersWorkOnTheClassTable) {
  // Here the receiver is the class table, with colon and with dot, not the object instance()
  // returns. Both ways must reach the same shared rater.
  run("local n, t = VLAppRate:setStringField('applicationName', 'Hello'); assert(n == 'applicationName' and t == "
      "'Hello')\n"
      "assert(VLAppRate.setIntegerField(VLAppRate, 'appStoreGenreID', 6014) == 'appStoreGenreID')\n"
      "assert(VLAppRate:setBooleanField('disableAlertViewResizing', true) == 'disableAlertViewResizing')\n"
      "VLAppRate:setIntegerField('daysUntilPrompt', 2)");
  const hostkit::AppRater& rater = hostkit::AppRater::shared();
  EXPECT_EQ(rater.applicationName, "Hello");
  EXPECT_EQ(rater.appStoreGenreID, 6014);
  EXPECT_FLOAT_EQ(rater.daysUntilPrompt, 2.0f);
  EXPECT_TRUE(rater.disableAlertViewResizing);
}

TEST_F(RatePromptTest, CountsAcrossLaunchesPromptsAndReportsTheChoice) {
  // The limits are one day and three uses, and both must be met. Two gameopen() calls bring the
  // uses to 2; the third call, further down, reaches 3 on the first day, so the days still hold
  // the prompt back.
  run("local r = VLAppRate:instance()\n"
      "r:setIntegerField('daysUntilPrompt', 1); r:setIntegerField('usesUntilPrompt', 3)\n"
      "r:setIntegerField('appStoreID', 77)\n"
      "VLAppRate:gameopen(); VLAppRate:gameopen()");
  hostkit::AppRater& rater = hostkit::AppRater::shared();
  EXPECT_EQ(rater.usesCount(), 2);
  hostkit::UserDefaults::standard().reload();  // a new launch reads the counters back
  EXPECT_EQ(rater.usesCount(), 2);
  run("VLAppRate:gameopen()");
  EXPECT_FALSE(hostkit::UiDriver::topAlert()) << "three uses, but not yet a day";

  // One second over the day, so the outcome does not hang on how an exact tie is compared.
  hostkit::Clock::shared().advance(24 * 3600 + 1);
  run("VLAppRate:gameEnterForeground()");
  EXPECT_EQ(rater.usesCount(), 3) << "a return counts only from the background";
  // Without this the call counts nothing, as the step before shows. With it the same call raises
  // the uses from 3 to 4 and, the day being over, brings the prompt.
  hostkit::Application::shared().setInBackground(true);
  run("VLAppRate:gameEnterForeground()");
  EXPECT_EQ(rater.usesCount(), 4);
  auto alert = hostkit::UiDriver::topAlert();
  ASSERT_TRUE(alert);
  // In order: do not remind again, go and rate, remind later. Tests press by these texts, so a
  // changed label has to be changed there too.
  EXPECT_EQ(alert->buttons(), (std::vector<std::string>{"不再提醒", "去评价", "稍后提醒"}));
  hostkit::UiDriver::pressAlertButton("稍后提醒");
  run("VLAppRate:gameopen()");
  EXPECT_FALSE(hostkit::UiDriver::topAlert()) << "reminded: quiet for the remind period";
  hostkit::Clock::shared().advance(24 * 3600 + 1);
  // Emptied right before the press, so the one address counted below is the one this press opened.
  hostkit::clearOpenedURLs();
  run("VLAppRate:gameopen()");
  ASSERT_TRUE(hostkit::UiDriver::pressAlertButton("去评价"));
  EXPECT_EQ(hostkit::openedURLs().size(), 1u);
  EXPECT_NE(hostkit::openedURLs()[0].find("id=77"), std::string::npos);
  run("VLAppRate:gameopen()");
  EXPECT_FALSE(hostkit::UiDriver::topAlert()) << "rated this version";
  EXPECT_EQ(events.seen, (std::vector<std::string>{eventRecord(EVT_RATE_REMIND), eventRecord(EVT_RATE_ATTEMPT)}));

  // Another bundle version starts the counters over: the next gameopen() makes 1 use, not one more
  // on top of the old ones.
  hostkit::Bundle::mainBundle().setInfoValue("CFBundleVersion", "24246");
  run("VLAppRate:gameopen()");
  EXPECT_EQ(rater.usesCount(), 1) << "a new version restarts the counting";
  // Asked for directly, the prompt comes with 1 use of the 3 wanted, which gameopen() would not
  // have allowed.
  run("VLAppRate:promptForRating()");
  hostkit::UiDriver::pressAlertButton("不再提醒");
  EXPECT_EQ(events.seen.back(), eventRecord(EVT_RATE_DECLINE));
}

TEST_F(RatePromptTest, DisableRateKeepsThePromptAway) {
  AppInformation::getInstance()->disable_rate = true;
  // Zero days and one use let the counters prompt on the first gameopen(), so disable_rate alone
  // holds it back here, and the missing network alone in the next step.
  run("local r = VLAppRate:instance()\n"
      "r:setIntegerField('daysUntilPrompt', 0); r:setIntegerField('usesUntilPrompt', 1)\n"
      "VLAppRate:gameopen()");
  EXPECT_FALSE(hostkit::UiDriver::topAlert());
  // The flag sits in a shared object and is put back, both for the steps below and for later
  // tests.
  AppInformation::getInstance()->disable_rate = false;
  hostkit::Reachability::pushStatus(hostkit::Reachability::Kind::Internet, hostkit::NotReachable);
  run("VLAppRate:gameopen()");
  EXPECT_FALSE(hostkit::UiDriver::topAlert()) << "no network, no prompt";
  hostkit::Reachability::pushStatus(hostkit::Reachability::Kind::Internet, hostkit::ReachableViaWWAN);
  // Mobile data is network enough; Wi-Fi is not required.
  run("VLAppRate:promptIfNetworkAvailable()");
  EXPECT_TRUE(hostkit::UiDriver::topAlert());
}

// The microblog road against a scripted service peer.
class MicroblogTest : public ServiceFacadesTest {
 protected:
  void SetUp() override {
    ServiceFacadesTest::SetUp();
    // One peer plays the token, user, post and upload addresses. A second API root, /bad/, answers
    // a post with status 400 and an expired-token error, so a test reaches that road by changing a
    // single address.
    peer = std::make_unique<TrustedHttpPeer>(json{
        {"/oauth2/access_token",
         {{"body", R"({"access_token":"tok","expires_in":3600,"uid":"1001","refresh_token":"r1"})"}}},
        {"/2/users/show.json", {{"body", R"({"id":1001,"name":"Ann"})"}}},
        {"/2/statuses/update.json", {{"body", R"({"id":5})"}}},
        {"/2/statuses/upload.json", {{"body", R"({"id":6})"}}},
        {"/bad/statuses/update.json", {{"status", 400}, {"body", R"({"error_code":21327,"error":"expired"})"}}},
    });
    ASSERT_TRUE(peer->started());
    settings = {{"microblog_api_url", peer->url("/2/")},
                {"microblog_authorize_url", peer->url("/oauth2/authorize")},
                {"microblog_token_url", peer->url("/oauth2/access_token")}};
    useSettings(settings);
  }
  void TearDown() override {
    // Done while the scratch keychain is still attached, before the base class takes it away.
    VLWBEngine::sharedInstance()->resetForTests();
    ServiceFacadesTest::TearDown();
  }
  void waitForEvents(size_t count) {
    // `count` is the total since the test began, not the number of new events, so the calls in a
    // test name rising totals.
    ASSERT_TRUE(waitFor([&] { return events.seen.size() >= count; })) << events.seen.size();
  }
  // The stored login as JSON text, under the same name for both keychain keys.
  std::string record() { return hostkit::Keychain::shared().get("SinaWeiboAuthData", "SinaWeiboAuthData"); }

  std::unique_ptr<TrustedHttpPeer> peer;
  // Kept so a test can change one address and pass the whole set to useSettings() again.
  json settings;
  testsupport::ContextEvents events{{EVT_WEIBO_LOGIN_OK, EVT_WEIBO_LOGIN_FAIL, EVT_WEIBO_LOGOUT_OK,
                                     EVT_WEIBO_AUTHORIZE_EXPIRE, EVT_WEIBO_REQUEST_OK, EVT_WEIBO_REQUEST_FAIL}};
  // resetForTests() empties the engine but leaves the object, so this pointer stays good across a
  // simulated restart.
  VLWBEngine* engine = VLWBEngine::sharedInstance();
};

TEST_F(MicroblogTest, NothingHappensBeforeInit) {
  // Before init() the engine is silent: shareImage() with a missing file raises no failure event,
  // as it does later, and setAuthData() is dropped, so the user id and token stay empty.
  run("local e = VLWBEngine:sharedInstance()\n"
      "assert(e == VLWBEngine:sharedInstance())\n"
      "assert(e:isLoggedIn() == false and e:isAuthorizeExpired() == false)\n"
      "e:login(); e:logout(); e:requestUserInfo(); e:sendWeibo('x'); e:shareImage('x', '/nonexistent')\n"
      "e:setAuthData('1', 't', 5)\n"
      "assert(e:getAccessToken() == '' and e:getExpirationTimestamp() == 0)");
  EXPECT_TRUE(events.seen.empty());
  EXPECT_TRUE(peer->requests().empty());
  EXPECT_EQ(engine->uid, "");
}

TEST_F(MicroblogTest, ApproveStoreRequestsRestartAndLogout) {
  // The length is given because the bytes hold a zero: as a plain C string the text would end
  // after three of its eight bytes. The upload is searched for all eight.
  std::string picture = folder.write("pic.jpg", std::string("\xff\xd8\xff\0jpeg", 8));
  run("local e = VLWBEngine:sharedInstance()\n"
      "local ok, k, s = e:init('key', 'secret'); assert(ok == true and k == 'key' and s == 'secret')\n"
      "e:setAuthDataAutoStore(true)\n"
      "e:login()");
  ASSERT_TRUE(engine->client()->authorizationPage());
  EXPECT_EQ(engine->client()->authorizationPage()->requestedURL(),
            peer->url("/oauth2/authorize") +
                "?client_id=key&redirect_uri=http%3A%2F%2Fwww.vortlane.com%2Fpmx_weibo_auth.php&response_type=code&"
                "display=mobile");
  // Plays the user's consent. The code "c1" is exchanged for a token at the peer, and the login
  // event follows that reply, so the test has to wait for it.
  engine->client()->approveAuthorization("c1");
  waitForEvents(1);
  EXPECT_EQ(events.seen[0], eventRecord(EVT_WEIBO_LOGIN_OK));
  EXPECT_EQ(peer->requests()[0].body,
            "client_id=key&client_secret=secret&grant_type=authorization_code&code=c1&redirect_uri=http%3A%2F%2Fwww."
            "vortlane.com%2Fpmx_weibo_auth.php");
  // The reply says how long the token lasts, 3600 seconds, while the record keeps the moment it
  // ends. The time is read here after the reply has come, hence the tolerance of 5 below.
  const std::int64_t expiry = hostkit::Clock::shared().now().seconds + 3600;
  // The expiry is filled in from the record itself, since it depends on the clock. This comparison
  // settles which fields are stored, with the other three values; the next one judges the expiry.
  EXPECT_EQ(json::parse(record()), json({{"AccessTokenKey", "tok"},
                                         {"ExpirationDateKey", json::parse(record())["ExpirationDateKey"]},
                                         {"UserIDKey", "1001"},
                                         {"refresh_token", "r1"}}));
  EXPECT_NEAR(json::parse(record())["ExpirationDateKey"].get<double>(), expiry, 5);

  run("local e = VLWBEngine:sharedInstance()\n"
      "assert(e.uid == '1001' and e:isLoggedIn() and not e:isAuthorizeExpired())\n"
      "e:requestUserInfo()");
  // Each request is waited for before the next is sent, which fixes the order of the events and of
  // the peer's requests checked below. The name is also read only after this, because it comes
  // with the reply.
  waitForEvents(2);
  run("local e = VLWBEngine:sharedInstance()\n"
      "assert(e.name == 'Ann', tostring(e.name))\n"
      "assert(e:sendWeibo('hello world') == 'hello world')");
  waitForEvents(3);
  run("local t, p = VLWBEngine:sharedInstance():shareImage('pic', '" + picture + "'); assert(p == '" + picture + "')");
  waitForEvents(4);
  // A file that cannot be read fails on the spot, so no wait follows. Nothing is sent for it
  // either: five events stand against four requests.
  run("VLWBEngine:sharedInstance():shareImage('pic', '" + folder.path("missing.jpg") + "')");
  EXPECT_EQ(events.seen,
            (std::vector<std::string>{
                eventRecord(EVT_WEIBO_LOGIN_OK), eventRecord(EVT_WEIBO_REQUEST_OK, "users/show.json"),
                eventRecord(EVT_WEIBO_REQUEST_OK, "statuses/update.json"),
                eventRecord(EVT_WEIBO_REQUEST_OK, "statuses/upload.json"), eventRecord(EVT_WEIBO_REQUEST_FAIL)}));
  auto seen = peer->requests();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[1].method, "GET");
  // The GET carries its arguments and the token in the address; the posts carry theirs in the
  // body.
  EXPECT_EQ(seen[1].path, "/2/users/show.json?uid=1001&access_token=tok");
  EXPECT_EQ(seen[2].body, "status=hello%20world&access_token=tok");
  EXPECT_NE(seen[3].header("Content-Type").find("multipart/form-data; boundary="), std::string::npos);
  EXPECT_NE(seen[3].body.find("name=\"pic\""), std::string::npos);
  EXPECT_NE(seen[3].body.find(std::string("\xff\xd8\xff\0jpeg", 8)), std::string::npos);
  // The text of the post is "pic", like the name of the image field, so the search spans the
  // field's header and value together.
  EXPECT_NE(seen[3].body.find("name=\"status\"\r\n\r\npic\r\n"), std::string::npos);

  // A restart finds the stored authorisation.
  engine->resetForTests();
  // init() alone brings the login back from the keychain. The reset dropped what was in memory,
  // and no login() or request is needed.
  run("local e = VLWBEngine:sharedInstance(); e:init('key', 'secret')\n"
      "assert(e.uid == '1001' and e:isLoggedIn() and e:getAccessToken() == 'tok')");
  EXPECT_NEAR(engine->getExpirationTimestamp(), expiry, 5);

  // Logging out asks no peer: the event is there when the call returns, and the stored record goes
  // with the login.
  run("VLWBEngine:sharedInstance():logout()");
  EXPECT_EQ(events.seen.back(), eventRecord(EVT_WEIBO_LOGOUT_OK));
  EXPECT_EQ(engine->uid, "");
  EXPECT_FALSE(hostkit::Keychain::shared().has("SinaWeiboAuthData", "SinaWeiboAuthData"));
}

TEST_F(MicroblogTest, CancelFailAndAnExpiredToken) {
  run("local e = VLWBEngine:sharedInstance(); e:init('key', 'secret'); e:login()");
  engine->client()->cancelAuthorization();
  EXPECT_FALSE(engine->client()->authorizationPage());
  EXPECT_TRUE(events.seen.empty()) << "cancelling dispatches nothing";
  // A cancelled attempt leaves nothing behind that would block another login().
  run("VLWBEngine:sharedInstance():login()");
  engine->client()->failAuthorization("denied");
  EXPECT_EQ(events.seen, std::vector<std::string>{eventRecord(EVT_WEIBO_LOGIN_FAIL)});
  EXPECT_TRUE(log.contains("didFailToLogInWithError: denied"));

  // Not auto-stored: the login lasts only for the run.
  run("VLWBEngine:sharedInstance():login()");
  engine->client()->approveAuthorization("c2");
  waitForEvents(2);
  EXPECT_FALSE(hostkit::Keychain::shared().has("SinaWeiboAuthData", "SinaWeiboAuthData"));
  // An explicit call stores the login even though automatic storing was not switched on.
  engine->storeAuthData();
  EXPECT_TRUE(hostkit::Keychain::shared().has("SinaWeiboAuthData", "SinaWeiboAuthData"));

  settings["microblog_api_url"] = peer->url("/bad/");
  useSettings(settings);
  // The second init() picks up the changed address and finds the login that was just stored, so
  // sendWeibo() goes out with a token to the failing root.
  run("local e = VLWBEngine:sharedInstance(); e:init('key', 'secret'); e:sendWeibo('x')");
  // Two events were seen before, a failed and a good login. The single 400 reply adds two more:
  // first the expiry, then the failure of the request. The stored record is removed along with it.
  waitForEvents(4);
  EXPECT_EQ(events.seen[2], eventRecord(EVT_WEIBO_AUTHORIZE_EXPIRE));
  EXPECT_EQ(events.seen[3], eventRecord(EVT_WEIBO_REQUEST_FAIL));
  EXPECT_FALSE(hostkit::Keychain::shared().has("SinaWeiboAuthData", "SinaWeiboAuthData"));
}

// Goes through the window's input handler instead of calling the page, so the whole way from a key
// press to the page is covered.
void pressEscape() {
  SDL_Event escape{};
  escape.key.type = SDL_KEYDOWN;
  escape.key.keysym.sym = SDLK_ESCAPE;
  hostkit::WindowInput().handle(escape);
}

TEST_F(MicroblogTest, TheSignInPageIsLeftByItsCancelOrEscapeTheScriptsHearNothingAndTheGameTakesTouchesAgain) {
  // Fills the screen and counts touches, so a count that does not move means something in front
  // took the finger.
  auto game = std::make_shared<testsupport::TouchCountingView>(hostkit::Rect{0, 0, 320, 480});
  hostkit::applicationRootWindow()->rootViewController()->view()->addSubview(game);
  // A list of its own, because it also listens for EVT_WEIBO_NOT_AUTHORIZED, which the fixture's
  // list leaves out.
  testsupport::ContextEvents weibo{{EVT_WEIBO_LOGIN_OK, EVT_WEIBO_LOGIN_FAIL, EVT_WEIBO_LOGOUT_OK,
                                    EVT_WEIBO_NOT_AUTHORIZED, EVT_WEIBO_AUTHORIZE_EXPIRE, EVT_WEIBO_REQUEST_OK,
                                    EVT_WEIBO_REQUEST_FAIL}};
  const struct {
    const char* way;
    std::function<void()> leave;
  } ways[] = {
      {"a finger on its cancel control",
       [] {
         // The text means "cancel". It must be found exactly once, or the tap could hit a control
         // that does not belong to the page.
         const std::vector<hostkit::View*> cancel = hostkit::UiDriver::findByText("取消");
         ASSERT_EQ(cancel.size(), 1u);
         testsupport::tapKit(*cancel.front());
       }},
      {"Escape at the window", pressEscape},
  };
  run("VLWBEngine:sharedInstance():init('key', 'secret')");
  const hostkit::Point onTheGame{160, 300};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    run("VLWBEngine:sharedInstance():login()");
    ASSERT_TRUE(engine->client()->authorizationPage());
    // Read anew in each round, since the count already includes the touch from the round before.
    const int before = game->touches;
    testsupport::tapKit(onTheGame);
    EXPECT_EQ(game->touches, before) << "the page takes every finger";
    way.leave();
    EXPECT_FALSE(engine->client()->authorizationPage());
    EXPECT_TRUE(hostkit::UiDriver::findByText("取消").empty()) << "the page is gone";
    testsupport::tapKit(onTheGame);
    EXPECT_EQ(game->touches, before + 1) << "the game takes touches again";
  }
  EXPECT_TRUE(weibo.seen.empty()) << "the scripts hear nothing of a cancel";
}

// The platform's windows above the game: the SDK window, key while it shows,
// and the welcome banner, which never is.
class MicroblogAfterThePlatformTest : public MicroblogTest {
 protected:
  void SetUp() override {
    MicroblogTest::SetUp();
    // Both server sets are turned to loopback before the platform is initialised, so whatever it
    // asks of its servers stays on this machine.
    const quorlaPlatform::ServerSet nowhere{"http://127.0.0.1:9/", "https://127.0.0.1:9/", "http://127.0.0.1:9/"};
    quorlaPlatform::releaseServers() = quorlaPlatform::testServers() = nowhere;
    platform.initQLWithAppId("1", false, true, 0, false);
  }
  void TearDown() override {
    platform.resetForTests();
    QLUser::sharedPlatform().resetForTests();
    // The server sets are static and would otherwise keep the loopback addresses for later tests.
    quorlaPlatform::releaseServers() = releaseServers;
    quorlaPlatform::testServers() = testServers;
    hostkit::Application::shared().resetForTests();
    MicroblogTest::TearDown();
  }

  quorlaPlatform& platform = *quorlaPlatform::sharedPlatform();
  // Copied while the fixture is being built, which comes before SetUp() overwrites the originals.
  const quorlaPlatform::ServerSet releaseServers = quorlaPlatform::releaseServers();
  const quorlaPlatform::ServerSet testServers = quorlaPlatform::testServers();
};

TEST_F(MicroblogAfterThePlatformTest, TheSignInPageShowsOverTheGameAndEscapeLeavesIt) {
  testsupport::KitFrame screen(320, 480);
  ASSERT_TRUE(screen.ready());
  testsupport::SteppedClock clock;
  const struct {
    const char* after;
    bool signIn;
  } roads[] = {
      {"the SDK window closed", false},
      {"a platform sign-in whose welcome banner came and went", true},
  };
  run("VLWBEngine:sharedInstance():init('key', 'secret')");
  for (const auto& road : roads) {
    SCOPED_TRACE(road.after);
    platform.pushLoginView(std::nullopt);
    // The sign-in data is handed over directly, so no server has to answer. It is what makes the
    // banner appear once the platform closes; on the other road the window just closes.
    if (road.signIn)
      quorlaPlatform::saveLoginDataAndNotificationWithDic(QLDict{{"quorla_go", "sid-amy"}, {"uid", "1"}, {"pid", "p1"}},
                                                          std::string("amy"));
    platform.closePlatform();
    ASSERT_EQ(platform.isShowWelcomeView, road.signIn);
    hostkit::RunLoop::main().stepRefreshes(5 * 60);  // the slide out; the banner's four seconds
    ASSERT_FALSE(platform.isShowWelcomeView);
    ASSERT_TRUE(platform.loginWindow->isHidden());

    run("VLWBEngine:sharedInstance():login()");
    screen.present();
    // White without any tolerance is the page, blue is the game's own view. The same point is read
    // before and after Escape, so it shows which of the two is in front.
    EXPECT_TRUE(testsupport::colourNear(screen.at(160, 120), {255, 255, 255}, 0)) << "the page over the game";
    pressEscape();
    EXPECT_FALSE(engine->client()->authorizationPage()) << "Escape left it";
    screen.present();
    EXPECT_TRUE(testsupport::colourNear(screen.at(160, 120), {0, 0, 255})) << "the game again";
  }
}

// The welcome banner shows over the game for four seconds after each
// platform sign-in without taking the key: a sign-in page the scripts open
// meanwhile goes over the game whole, outlives the banner, and Escape leaves
// it while the banner shows.
TEST_F(MicroblogAfterThePlatformTest, TheSignInPageOpenedDuringTheBannerShowsWholeOverTheGame) {
  testsupport::KitFrame screen(320, 480);
  ASSERT_TRUE(screen.ready());
  testsupport::SteppedClock clock;
  hostkit::Window* game = hostkit::applicationRootWindow();
  // Ends with the banner still up: 90 refreshes are 1.5 s, long enough for the SDK window to slide
  // out and well within the banner's four seconds.
  auto signInWithBanner = [&] {
    platform.pushLoginView(std::nullopt);
    quorlaPlatform::saveLoginDataAndNotificationWithDic(QLDict{{"quorla_go", "sid-amy"}, {"uid", "1"}, {"pid", "p1"}},
                                                        std::string("amy"));
    platform.closePlatform();
    hostkit::RunLoop::main().stepRefreshes(90);  // the SDK window slides out; the banner is in
    ASSERT_TRUE(platform.isShowWelcomeView);
    ASSERT_TRUE(platform.loginWindow->isHidden());
  };
  // Points of the page below the banner's strip, off its line of text; and one beside the banner's label.
  const hostkit::Point belowTheStrip[] = {{160, 150}, {30, 400}, {290, 460}};
  const hostkit::Point besideTheLabel{5, 50};
  auto pageShowsWhole = [&](const char* when) {
    screen.present();
    for (const hostkit::Point& at : belowTheStrip)
      EXPECT_TRUE(testsupport::colourNear(screen.at(at.x, at.y), {255, 255, 255}, 0))
          << when << ": the page at " << at.x << ", " << at.y;
  };
  auto gameShows = [&](const char* when) {
    screen.present();
    for (const hostkit::Point& at : belowTheStrip)
      EXPECT_TRUE(testsupport::colourNear(screen.at(at.x, at.y), {0, 0, 255}))
          << when << ": the game at " << at.x << ", " << at.y;
  };
  run("VLWBEngine:sharedInstance():init('key', 'secret')");

  signInWithBanner();
  EXPECT_EQ(hostkit::Window::keyWindow(), game) << "the banner takes no key";
  run("VLWBEngine:sharedInstance():login()");
  ASSERT_TRUE(engine->client()->authorizationPage());
  // The page belongs to the game's window. In the banner's window it would vanish together with
  // the banner.
  EXPECT_EQ(engine->client()->authorizationPage()->window(), game);
  pageShowsWhole("opened during the banner");
  pressEscape();
  EXPECT_FALSE(engine->client()->authorizationPage()) << "Escape left it while the banner showed";
  gameShows("left");

  run("VLWBEngine:sharedInstance():login()");
  // 1.5 s have passed since the sign-in, and three more make 4.5 s, past the banner's four. The
  // page was opened before that and has to survive it.
  hostkit::RunLoop::main().stepRefreshes(3 * 60);  // the banner goes
  ASSERT_FALSE(platform.isShowWelcomeView);
  ASSERT_TRUE(engine->client()->authorizationPage()) << "the page outlives the banner";
  pageShowsWhole("after the banner");
  // This point is not among those read while the banner shows; it is asked about once the banner
  // has gone.
  EXPECT_TRUE(testsupport::colourNear(screen.at(160, 120), {255, 255, 255}, 0));
  pressEscape();
  EXPECT_FALSE(engine->client()->authorizationPage());

  signInWithBanner();
  screen.present();
  // Within the banner's strip but off its label, the game's blue shows through, so no page came
  // back with the second banner.
  EXPECT_TRUE(testsupport::colourNear(screen.at(besideTheLabel.x, besideTheLabel.y), {0, 0, 255}))
      << "the next banner holds no page";
  EXPECT_TRUE(hostkit::UiDriver::findByText("取消").empty());
  hostkit::RunLoop::main().stepRefreshes(3 * 60);
  EXPECT_EQ(hostkit::Window::keyWindow(), game);
}

TEST_F(MicroblogTest, AnUntrustedTokenPeerIsRefused) {
  // It answers with a usable token like the regular peer and differs in its certificate, so a
  // failed login can be put down to the certificate.
  testsupport::HttpPeer untrusted(json{{"/token", {{"body", R"({"access_token":"t","expires_in":1,"uid":"1"})"}}}},
                                  testsupport::TrustedTestCa::file("untrusted.pem"),
                                  testsupport::TrustedTestCa::file("untrusted.key"));
  ASSERT_TRUE(untrusted.started());
  settings["microblog_token_url"] = untrusted.url("/token");
  useSettings(settings);
  run("local e = VLWBEngine:sharedInstance(); e:init('key', 'secret'); e:login()");
  engine->client()->approveAuthorization("c3");
  waitForEvents(1);
  EXPECT_EQ(events.seen[0], eventRecord(EVT_WEIBO_LOGIN_FAIL));
  EXPECT_TRUE(untrusted.requests().empty()) << "no request body reaches a peer the CA did not sign";
}

TEST_F(MicroblogTest, ExpiryInSixtyFourBitsAndTheMovedRecord) {
  // An expiry of 1 lies long past, so that login counts as expired at once though its user id is
  // kept. 4102444800 exceeds 2147483647, the signed 32-bit limit, and must come back unchanged.
  // The last call leaves an empty token for the store attempt below.
  run("local e = VLWBEngine:sharedInstance(); e:init('key', 'secret')\n"
      "e:setAuthData('9', 'tk', 1)\n"
      "assert(e:isAuthorizeExpired() and e.uid == '9')\n"
      "e:setAuthData('9', 'tk', 4102444800)\n"
      "assert(e:getExpirationTimestamp() == 4102444800 and not e:isAuthorizeExpired())\n"
      "e:setAuthData('9', '', 4102444800)");
  engine->storeAuthData();
  EXPECT_FALSE(hostkit::Keychain::shared().has("SinaWeiboAuthData", "SinaWeiboAuthData")) << "no token, nothing stored";

  // A record in the user defaults, where init() looks besides the keychain. The keychain holds
  // none at this point, as just checked, so the values can come from here alone.
  hostkit::UserDefaults::standard().setString(
      "SinaWeiboAuthData",
      R"({"AccessTokenKey":"old","ExpirationDateKey":4102444800,"UserIDKey":"55","refresh_token":"r"})");
  run("local e = VLWBEngine:sharedInstance(); e:init('key', 'secret')\n"
      "assert(e.uid == '55' and e:getAccessToken() == 'old' and e:getExpirationTimestamp() == 4102444800)");
  // Moving means both halves: the old entry is gone and the keychain has it.
  EXPECT_FALSE(hostkit::UserDefaults::standard().stringForKey("SinaWeiboAuthData"));
  EXPECT_EQ(json::parse(record())["UserIDKey"], "55") << "moved to the keychain";
}

TEST_F(MicroblogTest, ExpiriesPastTheRangeAreHeldToIt) {
  // Lua sees the expiry as a double, and the highest signed 64-bit value, 2^63 - 1, rounds to 2^63
  // there; the lowest is exactly -2^63. Numbers beyond either end stop at it instead of wrapping,
  // and 0/0, which is not a number, becomes 0.
  run("local e = VLWBEngine:sharedInstance(); e:init('key', 'secret')\n"
      "e:setAuthData('9', 'tk', 1e300)\n"
      "assert(e:getExpirationTimestamp() == 2^63 and not e:isAuthorizeExpired())\n"
      "e:setAuthData('9', 'tk', -1e300)\n"
      "assert(e:getExpirationTimestamp() == -2^63 and e:isAuthorizeExpired())\n"
      "e:setAuthData('9', 'tk', 0/0)\n"
      "assert(e:getExpirationTimestamp() == 0)");
  // The same limits for a record read from the keychain. 18446744073709551615 is 2^64 - 1, which
  // fits an unsigned integer but not a signed one, so it is held to the top; 12.9 loses its
  // fraction and gives 12.
  const struct {
    const char* stored;
    double expiry;
  } cases[] = {{"1e300", 0x1p63}, {"-1e300", -0x1p63}, {"18446744073709551615", 0x1p63}, {"12.9", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    // Clears the login of the case before, so the expiry checked comes from the record written
    // next.
    engine->resetForTests();
    hostkit::Keychain::shared().set(
        "SinaWeiboAuthData", "SinaWeiboAuthData",
        std::string(R"({"AccessTokenKey":"t","UserIDKey":"5","ExpirationDateKey":)") + c.stored + "}");
    run("VLWBEngine:sharedInstance():init('key', 'secret')");
    EXPECT_EQ(engine->getExpirationTimestamp(), c.expiry);
  }
}

TEST(MicroblogPathsTest, MatchedAtTheUrlsEnd) {
  // Gives the short request name that the request events carry. The query is left out before
  // matching, so "?uid=1" does no harm and a name inside a query does not count; anything after
  // the name in the path gives an empty result.
  EXPECT_EQ(weiboRequestPath("https://h/2/users/show.json?uid=1"), "users/show.json");
  EXPECT_EQ(weiboRequestPath("https://h/2/account/get_uid.json"), "account/get_uid.json");
  EXPECT_EQ(weiboRequestPath("https://h/2/statuses/upload.json"), "statuses/upload.json");
  EXPECT_EQ(weiboRequestPath("https://h/2/users/show.json/more"), "");
  EXPECT_EQ(weiboRequestPath("https://h/2/other.json?x=users/show.json"), "");
}

}  // namespace
