// Runs every tests/lua/*.lua under the launched application. Besides the
// bound classes a script has the test binding `testhost`, `stepFrames(n)`,
// `__reports` (the script-error reports so far, as {operation, line,
// message}) and `BUILD_DIR` (the build folder). A script passes when it
// runs without error and returns exactly one value, true.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/head/AppInformation.h"
#include "tests/support/Classes/LuaTestBinding.h"
#include "tests/support/ios/LaunchFixture.h"

namespace testsupport {
namespace {

LaunchFixture* g_app = nullptr;

int stepFrames(lua_State* L) {
  g_app->stepFrames(static_cast<int>(luaL_checkinteger(L, 1)));
  return 0;
}

std::vector<std::string> scripts() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(SHELL_SOURCE_DIR "/tests/lua")) {
    if (entry.path().extension() == ".lua") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class LuaScriptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LuaScriptTest, RunsToTrue) {
  LaunchFixture app("iphone-retina");
  app.launch();
  lua_State* L = app.L();
  ASSERT_NE(L, nullptr);
  g_app = &app;
  // Reports go to the recording logger below, without an alert.
  AppInformation::getInstance()->catch_lua_error_in_c = false;
  AppInformation::getInstance()->enable_lua_error_alert = false;
  registerTestBinding(L);
  lua_register(L, "stepFrames", stepFrames);
  lua_pushstring(L, SHELL_BINARY_DIR);
  lua_setglobal(L, "BUILD_DIR");
  ASSERT_EQ(luaL_dostring(L,
                          "__reports = {}\n"
                          "function VLLogLuaError(operation, line, message)\n"
                          "  __reports[#__reports + 1] = {operation, line, message}\n"
                          "end"),
            0);

  const int top = lua_gettop(L);
  const bool ran = luaL_dofile(L, GetParam().c_str()) == 0;
  EXPECT_TRUE(ran) << lua_tostring(L, -1);
  if (ran) {
    EXPECT_EQ(lua_gettop(L) - top, 1) << "a test script returns exactly true";
    EXPECT_TRUE(lua_isboolean(L, -1) && lua_toboolean(L, -1)) << "a test script returns exactly true";
  }
  lua_settop(L, top);
  g_app = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Scripts, LuaScriptTest, ::testing::ValuesIn(scripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

}  // namespace
}  // namespace testsupport
