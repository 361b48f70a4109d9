// Push operations, loaders, search path and what init opens.
#include "Classes/crane2d_support/binding_frame/tolua_fix.h"
#include "tests/support/Classes/LuaHostFixture.h"

using testsupport::LuaHostTest;

namespace {

using crane2d::CCLuaValue;
using crane2d::CCLuaValueArray;
using crane2d::CCLuaValueDict;

// Checks the engine's pushes, loaders, search path and opened libraries mostly from the script
// side: native code puts a value in place and a Lua assert run through the fixture judges it. Each
// push returns the stack height after it, so the numbers 1 to 5 hold only when the stack starts
// empty. The last test reaches a Lua function through a stored handler number instead of a global
// name.
TEST_F(LuaHostTest, PushesReturnTheNewHeight) {
  EXPECT_EQ(engine().pushIntegerToLuaStack(3), 1);
  EXPECT_EQ(engine().pushFloatToLuaStack(2.5f), 2);
  EXPECT_EQ(engine().pushBooleanToLuaStack(7), 3);
  EXPECT_EQ(engine().pushStringToLuaStack("text"), 4);
  EXPECT_EQ(engine().pushCCLuaValueToLuaStack(CCLuaValue::intValue(-4)), 5);
  // lua_setglobal pops the top, so the names go in reverse: i takes -4 first and n takes 3 last.
  lua_setglobal(L(), "i");
  lua_setglobal(L(), "s");
  lua_setglobal(L(), "b");
  lua_setglobal(L(), "f");
  lua_setglobal(L(), "n");
  run("assert(n == 3 and f == 2.5 and b == true and s == 'text' and i == -4)");
}

TEST_F(LuaHostTest, TaggedValuesBuildNestedTables) {
  // A false in last place still counts as an element, unlike nil, so #t.list is 3.
  CCLuaValueArray list{CCLuaValue::stringValue("a"), CCLuaValue::floatValue(0.5f),
                       CCLuaValue::booleanValue(false)};
  CCLuaValueDict dict{{"count", CCLuaValue::intValue(2)},
                      {"list", CCLuaValue::arrayValue(list)},
                      {"name", CCLuaValue::stringValue("hero")}};
  EXPECT_EQ(engine().pushCCLuaValueToLuaStack(CCLuaValue::dictValue(dict)), 1);
  lua_setglobal(L(), "t");
  run("assert(t.count == 2 and t.name == 'hero')\n"
      "assert(#t.list == 3 and t.list[1] == 'a' and t.list[2] == 0.5 and t.list[3] == false)");
  EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaHostTest, AddLuaLoaderGoesSecondAndShiftsTheRest) {
  run("before = #package.loaders; second = package.loaders[2]");
  // require adds a string returned by a loader to its error message, which is how the final assert
  // knows this loader ran.
  engine().addLuaLoader([](lua_State* s) {
    lua_pushstring(s, "\n\tno test module");
    return 1;
  });
  // A null loader adds nothing: the count below grows by one for two calls.
  engine().addLuaLoader(nullptr);
  run("assert(#package.loaders == before + 1)\n"
      "assert(package.loaders[3] == second and package.loaders[2] ~= second)\n"
      "local ok, err = pcall(require, 'no.such.module')\n"
      "assert(not ok and err:find('no test module', 1, true))");
  EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaHostTest, AddSearchPathAppendsAPattern) {
  run("package.path = './?.lua'");
  engine().addSearchPath("/a");
  run("assert(package.path == './?.lua;/a/?.lua', package.path)");
}

TEST_F(LuaHostTest, InitOpensJsonAndSqliteGlobals) {
  run("local t = cjson.decode('{\"a\":[1,2]}'); assert(t.a[2] == 2)\n"
      "assert(cjson.encode({x = true}) == '{\"x\":true}')\n"
      "assert(type(sqlite3.open_memory) == 'function' and sqlite3.DONE == 101)\n"
      "assert(type(tolua) == 'table')");
}

TEST_F(LuaHostTest, ScheduleAndTypedHandlerCallsPassTheirValue) {
  run("got = {}\nfunction record(v) got[#got + 1] = v; return 1 end");
  lua_getglobal(L(), "record");
  const int handler = toluafix_ref_function(L(), -1, 0);
  lua_pop(L(), 1);
  EXPECT_EQ(engine().executeSchedule(handler, 1.0 / 60), 1);
  EXPECT_EQ(engine().executeFunctionWithIntegerData(handler, 5), 1);
  EXPECT_EQ(engine().executeFunctionWithFloatData(handler, 0.25f), 1);
  EXPECT_EQ(engine().executeFunctionWithBooleanData(handler, true), 1);
  // 1/60 has no exact binary form, so it is compared with a tolerance; 5 and 0.25 are exact.
  run("assert(math.abs(got[1] - 1/60) < 1e-6 and got[2] == 5 and got[3] == 0.25 and got[4] == true)");
  engine().removeLuaHandler(handler);
  EXPECT_EQ(lua_gettop(L()), 0);
}

}  // namespace
