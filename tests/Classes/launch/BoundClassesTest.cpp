// Runs tests/Classes/launch/lua/*.lua under the launched application: the
// scripts drive the bound classes and step frames with `stepFrames(n)`; the
// build folder is the global BUILD_DIR. A
// script passes when it runs without error and returns true.
#include <algorithm>
#include <filesystem>

#include "crane2d/script_support/CCScriptSupport.h"
#include "tests/Classes/launch/LaunchFixture.h"

namespace {

LaunchFixture* g_app = nullptr;

int stepFrames(lua_State* L) {
  g_app->stepFrames(static_cast<int>(luaL_checkinteger(L, 1)));
  return 0;
}

std::vector<std::string> scripts() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(SHELL_SOURCE_DIR "/tests/Classes/launch/lua")) {
    if (entry.path().extension() == ".lua") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class BoundClassesTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BoundClassesTest, ScriptRunsToTrue) {
  LaunchFixture app("iphone-retina");
  app.launch();
  g_app = &app;
  lua_State* L = app.L();
  ASSERT_NE(L, nullptr);
  lua_register(L, "stepFrames", stepFrames);
  lua_pushstring(L, SHELL_BINARY_DIR);
  lua_setglobal(L, "BUILD_DIR");
  const int top = lua_gettop(L);
  const bool ran = luaL_dofile(L, GetParam().c_str()) == 0;
  EXPECT_TRUE(ran) << lua_tostring(L, -1);
  if (ran) EXPECT_TRUE(lua_toboolean(L, -1)) << "the script returns true";
  lua_settop(L, top);
  g_app = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Lua, BoundClassesTest, ::testing::ValuesIn(scripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return std::filesystem::path(info.param).stem().string();
                         });

}  // namespace
