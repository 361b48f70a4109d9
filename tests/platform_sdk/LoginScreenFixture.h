#ifndef TESTS_PLATFORM_SDK_LOGINSCREENFIXTURE_H
#define TESTS_PLATFORM_SDK_LOGINSCREENFIXTURE_H

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/ui/alerts/Alert.h"
#include "hostkit/ui/input/UiDriver.h"
#include "platform_sdk/Controller/UserCenter/Login/QLLoginViewController.h"
#include "platform_sdk/Model/Keychain/QLKeyChain.h"
#include "platform_sdk/Model/User/QLUser.h"
#include "platform_sdk/Model/User/QLUserNameList.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"
#include "tests/platform_sdk/ScreenFixture.h"

// The login screen alone in the SDK window, with the accounts the sign-in
// tables use: "carl@x.cn" asks before replacing a trial, "legacy1" and the
// two bind-mode old users are names of the game's earlier accounts.
class LoginScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    server.seed({{"accounts",
                  {{"carl@x.cn", {{"password", "secret3"}, {"asks_continue", true}}},
                   {"legacy1", {{"password", "secret9"}}},
                   {"oldone", {{"password", "secret9"}, {"asks_continue", true}, {"is_old_user", "true"}}},
                   {"newone", {{"password", "secret9"}, {"asks_continue", true}, {"is_old_user", "false"}}}}}});
  }

  // A new login screen as the whole stack; `prepare` sets what an opener would.
  std::shared_ptr<QLLoginViewController> open(const std::function<void(QLLoginViewController&)>& prepare = {}) {
    login = std::make_shared<QLLoginViewController>();
    if (prepare) prepare(*login);
    showStack({login});
    QLUtility::shownToasts().clear();
    hostkit::NotificationCenter::defaultCenter().clearPosted();
    server.control("clear_log");
    return login;
  }
  void enter(const std::string& account, const std::string& password) {
    login->accountTextField->setText(account);
    login->passWordTextField->setText(password);
  }
  void tapLogin() {
    ASSERT_TRUE(tapText("登录"));
    idle();
  }
  // This device's trial account: a pid without a name.
  void signInTrial(const std::string& pid) {
    QLUser::sharedPlatform().pid = pid;
    QLUser::sharedPlatform().username.reset();
  }
  int alertTag() const {
    auto shown = alert();
    return shown ? shown->tag() : 0;
  }
  void pressAlert(const std::string& title) {
    ASSERT_TRUE(hostkit::UiDriver::pressAlertButton(title));
    idle();
  }
  // The newest request of the path, or null.
  nlohmann::json lastRequest(const std::string& path) {
    nlohmann::json found;
    for (const auto& entry : server.requests())
      if (entry.value("path", "") == path) found = entry;
    return found;
  }
  // The remembered-account records of these names, in order.
  static QLDict listOf(const std::vector<std::string>& names) {
    QLDict list = QLDict::array();
    for (const auto& name : names) list.push_back(QLDict{{"username", name}});
    return list;
  }
  static void storeNames(const std::vector<std::string>& names) {
    QLKeyChain::saveDataKeyChain(QLBase::stringFromJson(listOf(names)), "user_name_list");
  }
  static std::vector<std::string> storedNames() {
    std::vector<std::string> names;
    for (const auto& record : QLUserNameList::load()) names.push_back(record.value("username", ""));
    return names;
  }

  std::shared_ptr<QLLoginViewController> login;
};

#endif
