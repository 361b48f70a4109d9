/*
 * Checks the path of a request from JSON text to a component's action, and the way back from a
 * component's result to an event for the scripts. Routing is tested on its own through
 * actionToTessary, then together with the registered components through doAction. The callback
 * tests enter at callBackCompoennt, which also updates the stored user and, on logout, shows the
 * alert that ends the game.
 */
#include "hostkit/foundation/Bundle.h"
#include "hostkit/ui/alerts/Alert.h"
#include "sdk_bridge/BaseTessary.h"
#include "sdk_bridge/TessaryUser.h"
#include "tests/sdk_bridge/BridgeFixture.h"

namespace {

using RoutingTest = BridgeTest;

TEST_F(RoutingTest, RegistersByStyleFirstWinsAndAddsCommonFirst) {
  BaseTessary* bridge = BaseTessary::sharedBaseTessary();
  EXPECT_FALSE(bridge->hasComponent("common"));
  // An unknown class registers nothing itself, yet the call still counts as the first registration
  // and brings in the common component.
  bridge->registerComponent("NoSuchComponentClass");
  EXPECT_TRUE(bridge->hasComponent("common")) << "the very first registration adds the common component";
  EXPECT_FALSE(bridge->hasComponent("account"));
  bridge->registerComponent("TessaryComponentQUORLA");
  BaseComponent* first = bridge->component("account");
  bridge->registerComponent("TessaryComponentQUORLA");
  bridge->registerComponent("AccountComponent");
  // Comparing pointers shows that neither the repeated name nor a second class for the same
  // component replaced the first instance.
  EXPECT_EQ(bridge->component("account"), first);
  EXPECT_EQ(BaseTessary::sharedBaseTessary(), bridge);
}

struct RouteCase {
  const char* request;
  const char* component;  // null: not routed
  const char* action;
};

TEST_F(RoutingTest, RoutesByShorthandListThenRequest) {
  // A shorthand name outranks the request's component: PlatformToolUnifyLogout sent to common ends
  // at account. Next comes the routing list, which turns gameLogin for common into login for
  // account. The halfEntry case gives no route at all instead of falling back to the request's
  // component. Other actions pass unchanged, but only with a component and a textual action.
  const RouteCase cases[] = {
      {R"({"action":"PlatformToolUnifyOpenUserCenter"})", "account", "userCenter"},
      {R"({"action":"PlatformToolUnifyLogout","component":"common"})", "account", "logout"},
      {R"({"action":"PlatformToolUnify"})", nullptr, nullptr},
      {R"({"action":"gameLogin","component":"common"})", "account", "login"},
      {R"({"action":"halfEntry","component":"common"})", nullptr, nullptr},
      {R"({"action":"getSystemName","component":"common"})", "common", "getSystemName"},
      {R"({"action":"getSystemName"})", nullptr, nullptr},
      {R"({"component":"common"})", nullptr, nullptr},
      {R"({"action":7,"component":"common"})", nullptr, nullptr},
      {R"(["action"])", nullptr, nullptr},
      {"not json", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.request);
    std::optional<BridgeMap> routed = BaseTessary::actionToTessary(c.request);
    if (!c.component) {
      EXPECT_FALSE(routed.has_value());
      // An empty result must not be dereferenced by the checks below.
      continue;
    }
    ASSERT_TRUE(routed.has_value());
    EXPECT_EQ((*routed)["component"], c.component);
    EXPECT_EQ((*routed)["action"], c.action);
    // For gameLogin the routed action is login, while msg still holds gameLogin as the scripts
    // wrote it.
    EXPECT_EQ((*routed)["msg"], *parseBridgeObject(c.request)) << "the action sees the whole request";
  }
}

TEST_F(RoutingTest, UnhandledRequestsAnswerNotFoundWithTheReason) {
  BaseTessary* bridge = BaseTessary::sharedBaseTessary();
  bridge->registerComponent("TessaryComponentQUORLA");
  EXPECT_EQ(bridge->doAction(R"({"action":"whatever"})"), "NOT FOUND");
  EXPECT_TRUE(log.contains("no component support!"));
  // The two refusals differ: weixin is not registered here, while account is registered but has no
  // share action.
  EXPECT_EQ(bridge->doAction(R"({"action":"send","component":"weixin"})"), "NOT FOUND");
  EXPECT_EQ(bridge->doAction(R"({"action":"share","component":"account"})"), "NOT FOUND");
  EXPECT_TRUE(log.contains("no selector support!"));
  EXPECT_TRUE(bridge->isActionAllowed(R"({"action":"login","component":"account"})"));
  // The request is judged as written. The routing list would send gameLogin to the account
  // component, but that mapping is not applied here.
  EXPECT_FALSE(bridge->isActionAllowed(R"({"action":"gameLogin","component":"common"})"));
  EXPECT_TRUE(scripts.callbacks.empty());
}

struct CallbackCase {
  const char* action;
  const char* status;
  const char* msg;
  const char* event;
};

TEST_F(RoutingTest, CallbacksReachTheScriptsAsEvents) {
  // Action and status form the event name, so login with cancel gives LOGIN_CANCEL, while an empty
  // status leaves pay as it is. A successful init adds the channel members, and values in msg win
  // over them and over the event name itself. The comparison is on text, so the order of members
  // counts too.
  const CallbackCase cases[] = {
      {"login", "cancel", "{}", R"({"event":"LOGIN_CANCEL"})"},
      {"pay", "", R"({"n":1})", R"({"event":"pay","n":1})"},
      {"init", "success", R"({"app_id":"10110"})",
       R"({"event":"INIT_SUCCESS","channel":"quorla","channel_id":"37","app_id":"10110"})"},
      {"init", "success", R"({"channel":"mine"})", R"({"event":"INIT_SUCCESS","channel":"mine","channel_id":"37"})"},
      {"share", "ok", R"({"event":"replaced"})", R"({"event":"replaced"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    scripts.callbacks.clear();
    BaseTessary::callBackCompoennt("account", c.action, c.status, BridgeMap::parse(c.msg));
    ASSERT_EQ(scripts.callbacks.size(), 1u);
    EXPECT_EQ(scripts.callbacks[0], c.event);
  }
}

TEST_F(RoutingTest, LoginStoresThePidAndLogoutEndsTheGameFromItsAlert) {
  BaseTessary::callBackCompoennt("account", "login", "success",
                                 BridgeMap{{"token", "secret-token"}, {"pid", "p42"}, {"name", "n"}});
  EXPECT_EQ(TessaryUser::currentUser()->get_pid(), "p42");
  // Blanking concerns the log only; the event checked below still carries the real token.
  EXPECT_FALSE(log.contains("secret-token")) << "the token is blanked in the log";
  EXPECT_TRUE(log.contains(R"("token":"")"));
  EXPECT_EQ(scripts.callbacks.back(), R"({"event":"LOGIN_SUCCESS","token":"secret-token","pid":"p42","name":"n"})");

  BaseTessary::callBackCompoennt("account", "logout", "success", BridgeMap());
  EXPECT_EQ(scripts.callbacks.back(), R"({"event":"LOGOUT_SUCCESS"})");
  EXPECT_EQ(TessaryUser::currentUser()->get_pid(), "");
  auto alerts = hostkit::AlertView::shownAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->title(), "温馨提示");
  EXPECT_EQ(alerts[0]->message(), "您已注销登录，需要退出后重新登录！");
  EXPECT_EQ(alerts[0]->buttons(), std::vector<std::string>{"确定"});
  // Showing the alert must not end the game yet; the exit comes with its dismissal.
  EXPECT_TRUE(exits.empty());
  alerts[0]->dismiss(0);
  EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(RoutingTest, ChannelIsTheFirstCompleteRecordInFileOrder) {
  EXPECT_EQ(TessaryUser::currentUser()->get_channel(), "quorla");
  EXPECT_EQ(TessaryUser::currentUser()->get_channel_id(), "37");
  // With this folder the channel becomes empty after the reload, so a value from the earlier load
  // must not survive.
  hostkit::Bundle::mainBundle().setResourcePath(SHELL_SOURCE_DIR "/tests/fixtures/plist");
  TessaryUser::currentUser()->reload();
  EXPECT_EQ(TessaryUser::currentUser()->get_channel(), "");
}

}  // namespace
