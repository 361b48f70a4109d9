// Where a script error goes: the alert, the scripts' VLLogLuaError, or a form
// POST to the address of the build settings (a loopback TLS peer here).
#include <chrono>
#include <cstdlib>
#include <thread>

#include "framework/head/AppInformation.h"
#include "framework/network/CommunicationManager.h"
#include "hostkit/ui/alerts/AlertRecord.h"
#include "tests/support/Classes/LuaHostFixture.h"
#include "tests/support/hostkit/HttpPeer.h"
#include "tests/support/hostkit/TestCertificates.h"

using testsupport::LuaHostTest;

using testsupport::HttpPeer;
using testsupport::TestCertificates;

namespace {

class ErrorReportTest : public LuaHostTest {
 protected:
  void TearDown() override {
    AppInformation::getInstance()->error_submit_url.clear();
    LuaHostTest::TearDown();
  }

  // Bounded wait for the peer to log a request.
  static std::vector<HttpPeer::Request> awaitRequests(const HttpPeer& peer, size_t count) {
    std::vector<HttpPeer::Request> got;
    for (int i = 0; i < 200 && (got = peer.requests()).size() < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return got;
  }
};

TEST_F(ErrorReportTest, AlertShowsTheMessageTitledByTheOperation) {
  AppInformation::getInstance()->enable_lua_error_alert = true;
  EXPECT_EQ(engine().executeString("error('shown', 0)"), 1);
  ASSERT_EQ(hostkit::presentedAlerts().size(), 1u);
  EXPECT_EQ(hostkit::presentedAlerts()[0].title.value_or(""), "executeString");
  EXPECT_EQ(hostkit::presentedAlerts()[0].message.value_or(""), "shown");
  EXPECT_EQ(reports().size(), 1u);  // the scripts' logger still gets it
}

TEST_F(ErrorReportTest, ErrorInsideTheScriptsLoggerNeverEscapes) {
  run("calls = 0\nfunction VLLogLuaError() calls = calls + 1; error('logger broke') end");
  lua_pushinteger(L(), 1);
  EXPECT_EQ(engine().executeString("error('first')"), 1);
  EXPECT_EQ(engine().executeGlobalFunctionWithString("nothing", "x"), 0);
  EXPECT_EQ(lua_gettop(L()), 1);
  run("assert(calls == 1, 'the logger is called once and its own error is not reported again')");
  run("VLLogLuaError = 'not a function'");
  EXPECT_EQ(engine().executeString("error('second')"), 1);
  EXPECT_EQ(lua_gettop(L()), 1);
}

TEST_F(ErrorReportTest, CaughtInNativeCodePostsOneFormOverTls) {
  TestCertificates certificates;
  ASSERT_TRUE(certificates.made());
  HttpPeer peer({{"/vesk/lua_error_tracker.php", {{"body", "ok"}}}},
                certificates.file("server.pem"), certificates.file("server.key"));
  ASSERT_TRUE(peer.started());
  setenv("SSL_CERT_FILE", certificates.file("ca.pem").c_str(), 1);

  AppInformation* info = AppInformation::getInstance();
  info->catch_lua_error_in_c = true;
  info->app_platform = "appstore";
  info->currentVersion = "12";
  info->setValue("pid", "p-77");
  info->setValue("uid", "u-88");
  info->setValue("section_id", "s-3");
  info->error_submit_url = peer.url("/vesk/lua_error_tracker.php");

  EXPECT_EQ(engine().executeString("error({code = 1})"), 1);
  const std::vector<HttpPeer::Request> got = awaitRequests(peer, 1);
  unsetenv("SSL_CERT_FILE");
  EXPECT_TRUE(reports().empty()) << "no call into the scripts";
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "POST");
  EXPECT_NE(got[0].header("Content-Type").find("multipart/form-data"), std::string::npos);
  const std::string& body = got[0].body;
  const std::pair<const char*, const char*> fields[] = {
      {"function_name", "executeString"}, {"error_message", "table: 0x"},
      {"app_platform", "appstore"},       {"version", "12"},
      {"pid", "p-77"},                    {"uid", "u-88"},
      {"section_id", "s-3"}};
  for (const auto& field : fields) {
    const std::string name = std::string("name=\"") + field.first + "\"";
    const std::string::size_type at = body.find(name);
    ASSERT_NE(at, std::string::npos) << field.first;
    EXPECT_NE(body.find(field.second, at), std::string::npos) << field.first;
  }
  EXPECT_EQ(lua_gettop(L()), 0);
}

// Only web addresses are fetched: a report to any other goes nowhere, and
// the scripts are not called instead.
TEST_F(ErrorReportTest, NonWebAddressIsNotPosted) {
  AppInformation::getInstance()->catch_lua_error_in_c = true;
  AppInformation::getInstance()->error_submit_url = "file:///tmp/lua-errors";
  EXPECT_EQ(engine().executeString("error('kept local')"), 1);
  // The refused request fails at once; let its worker hand it back before the
  // process ends, so no worker is mid-task during exit.
  for (int i = 0; i < 40; ++i) {
    CommunicationManager::instance()->getFinishedTaskID();
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  EXPECT_TRUE(reports().empty());
  EXPECT_EQ(lua_gettop(L()), 0);
}

}  // namespace
