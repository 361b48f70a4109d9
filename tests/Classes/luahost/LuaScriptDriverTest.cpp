// Runs every tests/lua/*.lua under the real host. A script passes when it
// runs without error and returns true.
#include <algorithm>
#include <filesystem>

#include "tests/Classes/luahost/LuaHostFixture.h"

namespace {

// Makes one parameterized test of each Lua file directly inside the directory: the path becomes
// the parameter, the engine runs it, and the values the chunk leaves on the Lua stack decide the
// outcome.
std::vector<std::string> luaTestFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(SHELL_SOURCE_DIR "/tests/lua")) {
    if (entry.path().extension() == ".lua") files.push_back(entry.path().string());
  }
  // Directory iteration has no defined order; sorting keeps the test order stable.
  std::sort(files.begin(), files.end());
  return files;
}

class LuaScriptTest : public LuaHostTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LuaScriptTest, RunsToTrue) {
  ASSERT_EQ(engine().executeScriptFile(GetParam().c_str()), 0)
      << (reports().empty() ? std::string() : reports().back().message);
  ASSERT_EQ(lua_gettop(L()), 1) << "a test script returns exactly true";
  EXPECT_TRUE(lua_isboolean(L(), -1) && lua_toboolean(L(), -1));
  engine().cleanLuaStack();
}

INSTANTIATE_TEST_SUITE_P(Scripts, LuaScriptTest, ::testing::ValuesIn(luaTestFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           // GoogleTest allows only letters, digits and underscores here, so
                           // a-b.lua becomes a_b; names must stay unique, so a_b.lua beside it
                           // would clash.
                           std::replace_if(name.begin(), name.end(),
                                           [](char c) { return !std::isalnum(c); }, '_');
                           return name;
                         });

}  // namespace
