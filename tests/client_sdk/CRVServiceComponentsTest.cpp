// Loading by class name, the hook fan-out, dispatch, statistics switch
// lists and local pushes, with recording components.
#include <gtest/gtest.h>

#include <cstdint>

#include "ClientSdkFixture.h"
#include "client_sdk/component/CRVAccountComponent.h"
#include "client_sdk/component/CRVAdstatContainer.h"
#include "client_sdk/component/CRVServiceComponents.h"
#include "client_sdk/public/CRVClassFactory.h"
#include "client_sdk/public/Corvetta.h"
#include "hostkit/app/Clock.h"
#include "hostkit/app/Notifications.h"
#include "hostkit/foundation/TimeZone.h"

namespace {

using nlohmann::json;

// One list shared by all recorders, so it shows the order between components as well as within
// one. It lives as long as the process, which is why SetUp empties it.
std::vector<std::string>& journal() {
  static std::vector<std::string> lines;
  return lines;
}

// Writes "<who> <what>" for every hook and call it gets.
template <typename Base>
class Recording : public Base {
 public:
  explicit Recording(std::string who) : who_(std::move(who)) {
    // The action is registered with a trailing colon, while messages name it plain "logout". The
    // this-> is required: Base depends on the template parameter, so its members aren't found by
    // an unqualified name.
    this->addAction("logout:", [this](const CRVDict& data) { note("logout " + crvTextOf(data)); });
  }
  void didFinishLaunchingWithOptions(const CRVDict&) override { note("launch"); }
  void didEnterBackground() override { note("background"); }
  void didRegisterForRemoteNotificationsWithDeviceToken(const std::string& token) override {
    note("token " + token);
    // The recorder still hands the token on, since the push test reads it back through
    // getDeviceToken(), which relies on the base class having stored it.
    Base::didRegisterForRemoteNotificationsWithDeviceToken(token);
  }
  // Not marked override, as that would refuse to compile with a Base that lacks a matching virtual
  // method.
  void sendUserInfo(const CRVDict&) { note("user"); }
  void trackEventWithValue(const std::string& event, const CRVDict&) { note("track " + event); }
  void note(const std::string& what) { journal().push_back(who_ + " " + what); }

 private:
  std::string who_;
};

// Its override marks make the compiler confirm that both statistics hooks are virtual in the base,
// which the unmarked versions in Recording would not reveal.
class Adstat : public Recording<CRVAdstatComponent> {
 public:
  using Recording::Recording;
  void sendUserInfo(const CRVDict&) override { note("user"); }
  void trackEventWithValue(const std::string& event, const CRVDict&) override { note("track " + event); }
};

class CRVServiceComponentsTest : public ClientSdkTest {
 protected:
  void SetUp() override {
    ClientSdkTest::SetUp();
    journal().clear();
    // Each factory makes a new object, so loading a class again gives a recorder with no state
    // from the previous load.
    crvRegisterClass("AccountRec", [] { return std::make_shared<Recording<CRVAccountComponent>>("account"); });
    crvRegisterClass("ShareRec", [] { return std::make_shared<Recording<CRVShareComponent>>("share"); });
    crvRegisterClass("CrashRec", [] { return std::make_shared<Recording<CRVCrashComponent>>("crash"); });
    crvRegisterClass("PushRec", [] { return std::make_shared<Recording<CRVPushComponent>>("push"); });
    crvRegisterClass("AComponent", [] { return std::make_shared<Adstat>("A"); });
    crvRegisterClass("BComponent", [] { return std::make_shared<Adstat>("B"); });
    // The values are the registered class names, and the statistics entry is a comma-separated
    // list. "Missing" is never registered, so it stands for a class that can't be found between
    // two that can.
    writeConfiguration(CRVDict{{"ACCOUNT_COMPONENT", "AccountRec"},
                               {"SHARE_COMPONENT", "ShareRec"},
                               {"CRASH_COMPONENT", "CrashRec"},
                               {"PUSH_COMPONENT", "PushRec"},
                               {"ADSTAT_COMPONENT", "AComponent,Missing,BComponent"}});
  }
  void TearDown() override {
    // The base tears down first, while the classes are still registered; then the names are
    // removed so that they don't carry over into other tests.
    ClientSdkTest::TearDown();
    for (const char* name : {"AccountRec", "ShareRec", "CrashRec", "PushRec", "AComponent", "BComponent"})
      crvUnregisterClass(name);
  }
  Corvetta& facade() { return Corvetta::sharedInstance(); }
};

TEST_F(CRVServiceComponentsTest, HooksFanOutInLoadOrderAndDispatchFindsActions) {
  std::vector<std::string> kinds;
  for (const auto& component : facade().crvComp) kinds.push_back(component->componentType());
  // The statistics components appear as a single "adstat" entry, the container, however many it
  // holds.
  EXPECT_EQ(kinds, (std::vector<std::string>{"account", "adstat", "share", "crash", "push"}));
  facade().didEnterBackground();
  facade().didRegisterForRemoteNotificationsWithDeviceToken("tok");
  // Each hook reaches all its components before the next hook starts. A and B are absent: the
  // container doesn't pass these two hooks on to them.
  EXPECT_EQ(journal(),
            (std::vector<std::string>{"account background", "share background", "crash background", "push background",
                                      "account token tok", "share token tok", "crash token tok", "push token tok"}));
  EXPECT_EQ(facade().crvPushComp->getDeviceToken(), "tok");
  journal().clear();
  facade().sendMessagetoCRVSDK(CRVDict{{"component", "account"}, {"action", "logout"}, {"data", "x"}});
  // An unknown action and an unknown component are both ignored quietly, so only the first message
  // leaves a line in the journal.
  facade().sendMessagetoCRVSDK(CRVDict{{"component", "account"}, {"action", "dance"}});
  facade().sendMessagetoCRVSDK(CRVDict{{"component", "nobody"}, {"action", "logout"}});
  EXPECT_EQ(journal(), std::vector<std::string>{"account logout x"});
  EXPECT_FALSE(facade().application_handleOpenURL("app://x", "src", CRVDict()));
}

TEST_F(CRVServiceComponentsTest, MissingAccountClassLeavesTheKindEmpty) {
  writeConfiguration(CRVDict{{"ACCOUNT_COMPONENT", "NoSuchComponent"},
                             {"SHARE_COMPONENT", "ShareRec"},
                             {"ADSTAT_COMPONENT", "AComponent,BComponent"}});
  // A class that can't be found leaves a null pointer, and the calls below must cope with it:
  // channel info is empty, the message goes nowhere and the URL is not handled.
  EXPECT_EQ(facade().crvAccountComp, nullptr);
  EXPECT_EQ(facade().getChannelInfo(), "");
  facade().sendMessagetoCRVSDK(CRVDict{{"component", "account"}, {"action", "logout"}});
  EXPECT_FALSE(facade().application_handleOpenURL("app://x", "", CRVDict()));
  // Without an account component nothing could trigger the later loading on its behalf, so the
  // statistics must come from this call itself.
  facade().initOtherSDK(CRVDict::object(), nullptr);
  EXPECT_EQ(facade().crvAdstatComp->comps.size(), 2u) << "start-up still loads the statistics";
}

TEST_F(CRVServiceComponentsTest, SwitchListsPickTheStatisticsComponents) {
  CRVAdstatContainer& container = *facade().crvAdstatComp;
  // The list names what to leave out, by the class name without "Component": with "A" listed, only
  // BComponent is loaded, and it is then given the launch hook.
  container.loadComponents(CRVDict::array({"A"}));
  ASSERT_EQ(container.comps.size(), 1u);
  EXPECT_EQ(journal(), std::vector<std::string>{"B launch"});
  // What "adstat" messages reach depends on the way of loading: the container itself after a
  // switch list, a single component after a plain load.
  EXPECT_EQ(facade().crvCompentDic["adstat"].get(), &container);

  journal().clear();
  container.loadComponents();
  // Two and not three: loading replaces the earlier components instead of adding to them.
  EXPECT_EQ(container.comps.size(), 2u);
  EXPECT_TRUE(journal().empty()) << "no launch hook without a switch list";
  EXPECT_EQ(facade().crvCompentDic["adstat"], container.comps[1]) << "the last one loaded is addressed";

  facade().sendUserInfo(CRVDict{{"level", 3}});
  facade().trackEventWithValue("buy", CRVDict(5));
  // User info goes to the account first and then to each statistics component, while events go to
  // the statistics components alone. The share, crash and push recorders hear of neither.
  EXPECT_EQ(journal(), (std::vector<std::string>{"account user", "A user", "B user", "A track buy", "B track buy"}));
}

TEST_F(CRVServiceComponentsTest, LocalPushesRepeatByDayWeekOrNot) {
  struct Case {
    const char* repeat;
    hostkit::RepeatInterval interval;
  };
  // "month" is not a supported interval, so such a push is still scheduled but fires once.
  const Case cases[] = {{"day", hostkit::RepeatInterval::Day},
                        {"week", hostkit::RepeatInterval::Week},
                        {"month", hostkit::RepeatInterval::None}};
  // The value lies above 2147483647, the largest signed 32-bit number, so it survives only if the
  // date stays 64 bits wide all the way.
  const std::int64_t late = 4102444800;  // 2100-01-01: past 32 bits
  hostkit::setDefaultTimeZoneName("Asia/Shanghai");
  for (const auto& c : cases)
    facade().sendMessagetoCRVSDK(
        CRVDict{{"component", "push"},
                {"action", "localPushWithData"},
                {"data", {{"message", c.repeat}, {"repeat_time", c.repeat}, {"timestamp", late}}}});
  // A reference to the live list: the later check for a single entry reads the state after the
  // next push without fetching it again.
  const auto& scheduled = hostkit::Notifications::shared().scheduledLocalNotifications();
  ASSERT_EQ(scheduled.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(scheduled[i].repeatInterval, cases[i].interval);
    EXPECT_EQ(scheduled[i].alertBody, cases[i].repeat);
    EXPECT_EQ(scheduled[i].fireDate, late);
    EXPECT_EQ(scheduled[i].soundName, "default");
    EXPECT_EQ(scheduled[i].timeZone, "Asia/Shanghai") << "kept in the default time zone";
  }
  hostkit::setDefaultTimeZoneName("");
  EXPECT_EQ(hostkit::Notifications::shared().userSettingsTypes(), 7);
  // The flag makes the next push clear the schedule before adding its own, and that push then
  // lowers it. Pushes sent while it is down add up, as the three above did.
  facade().crvPushComp->isFirst = true;
  // Here the timestamp is text and must be read as the same number; with no repeat_time given it
  // is an ordinary single push.
  facade().crvPushComp->localPushWithData(CRVDict{{"message", "one"}, {"timestamp", "1700000000"}});
  ASSERT_EQ(scheduled.size(), 1u) << "the first push cancels what was scheduled";
  EXPECT_EQ(scheduled[0].fireDate, 1700000000);
  EXPECT_FALSE(facade().crvPushComp->isFirst);
}

TEST_F(CRVServiceComponentsTest, LocalPushDatesAtTheEndsOfTheRangeAreHeld) {
  // Dates beyond 64 bits stop at the nearest end, whether they come as a double, an unsigned
  // integer or text; INT64_MIN itself passes unchanged.
  const struct {
    CRVDict timestamp;
    std::int64_t fireDate;
  } cases[] = {{CRVDict(1e300), INT64_MAX},
               {CRVDict(-1e300), INT64_MIN},
               {CRVDict(18446744073709551615u), INT64_MAX},
               {CRVDict(INT64_MIN), INT64_MIN},
               {CRVDict("-99999999999999999999"), INT64_MIN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timestamp.dump());
    // Raised for every case so that each push replaces the one before, which keeps the list at one
    // entry and index 0 at the current case.
    facade().crvPushComp->isFirst = true;
    facade().crvPushComp->localPushWithData(CRVDict{{"message", "far"}, {"timestamp", c.timestamp}});
    const auto& scheduled = hostkit::Notifications::shared().scheduledLocalNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].fireDate, c.fireDate);
    // Only the sign is compared: the time worked out from an extreme date must not wrap round to
    // the other side of zero.
    EXPECT_EQ(scheduled[0].fireTime > 0, c.fireDate > 0);
  }
}

TEST_F(CRVServiceComponentsTest, PushTokenIsNoneBeforeRegistration) {
  // The optional is empty, not an empty string, so a caller can tell that no token has arrived
  // yet.
  EXPECT_FALSE(facade().crvPushComp->getDeviceToken());
}

}  // namespace
