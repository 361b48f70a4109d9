// Every host operation: its result, its report (operation name and line)
// and the stack height, which must be what it was before the call.
#include <climits>
#include <functional>

#include "tests/support/Classes/LuaHostFixture.h"

using testsupport::LuaHostTest;
using testsupport::ScriptReport;

namespace {

using crane2d::CCLuaEngine;

// Drives the host's Lua operations through a table of rows, each with a script for the Lua side, a
// call on the engine, and the expected result and report. One parameterized test loads a row's
// script, puts two guard values on the stack, makes the call, then compares result, height and
// reports. Single tests after it cover what a row cannot hold: text handed back, the wording of a
// report, values left on the stack and numbers outside the int range.
struct OperationCase {
  const char* name;
  const char* script;  // run before the call
  std::function<int(CCLuaEngine&)> call;
  // The meaning depends on the call: executeString and executeScriptFile give a status where 0 is
  // success, while the operations on commonFuncCallForTolua give 1 for success and 0 for failure.
  int result;
  const char* reportOperation;  // nullptr: no report
  // Compared exactly, but only when an operation name is given. The 0 in rows without a report is
  // filler, while in the failing unRegister rows 0 is the expected line.
  int reportLine;
};

// Shared by the rows and not reset between them; the table never compares it, so a row shows only
// whether text was accepted.
std::string g_text;  // out text of the two text operations

// This wrapper and the event rows pass 7 and 3 as the script's first two arguments: 7 + 3 gives
// the 10 of VLEventNumber, and 7 * 3 * 2 the 42 of LuaEventNumber.
int numToStr(CCLuaEngine& e) { return e.executeVLNumToStrFunction(7, 3, 1.5f, g_text); }
int fullPath(CCLuaEngine& e) { return e.executeGetRealFullPathByKeyName("logo", g_text); }
int action(CCLuaEngine& e) { return e.executeVLLuaActionFunc(7, 3); }
int actionText(CCLuaEngine& e) { return e.executeVLLuaActionFuncWithString(7, 3, "go"); }
int clip(CCLuaEngine& e) { return e.executeVLMovieclipCallback(7, 3, nullptr); }
int accel(CCLuaEngine& e) { return e.executeVLAccelerationCallback(7, 3, nullptr); }
int nodeCb(CCLuaEngine& e) { return e.executeCCNodeCallback(7, 3, nullptr, 0.5); }
int scroller(CCLuaEngine& e) { return e.executeVLScrollerElementCallback(7, 3, 2, nullptr); }

// A returned 0 is still a success: what counts is that the result is a number, so 0 here and the 1
// in ActionTextArgs both give 1.
const char* kCommonOk = "function commonFuncCallForTolua() return 0 end";
// Text that is no number counts as a wrong result, giving 0 and a report from the six operations
// that call this function.
const char* kCommonText = "function commonFuncCallForTolua() return 'done' end";

// Failures are not all treated alike, and the rows fix the difference. A missing global gives a
// silent 0 in executeGlobalFunction but a report in executeVLFunctionWithVLEvent; a result that is
// no number is reported by the latter but silent in executeVLFunctionWithLuaEvent. Numbers lose
// their fraction, so 5.9 gives 5. The unRegister calls with id 1000 must not reach the script,
// whose error would be reported.
const OperationCase kCases[] = {
    {"StringSyntaxError", "", [](CCLuaEngine& e) { return e.executeString("x = = 1"); }, 1,
     "executeString", 221},
    {"StringRunError", "", [](CCLuaEngine& e) { return e.executeString("error('x')"); }, 1,
     "executeString", 221},
    {"StringRuns", "", [](CCLuaEngine& e) { return e.executeString("x = 1"); }, 0, nullptr, 0},
    {"MissingScriptFile", "",
     [](CCLuaEngine& e) { return e.executeScriptFile("/nonexistent/script.lua"); }, 1,
     "executeScriptFile", 236},
    {"GlobalMissing", "", [](CCLuaEngine& e) { return e.executeGlobalFunction("nothing"); }, 0,
     nullptr, 0},
    {"GlobalNumber", "function five() return 5.9 end",
     [](CCLuaEngine& e) { return e.executeGlobalFunction("five"); }, 5, nullptr, 0},
    {"GlobalBooleanIsNoNumber", "function yes() return true end",
     [](CCLuaEngine& e) { return e.executeGlobalFunction("yes"); }, 0, nullptr, 0},
    {"GlobalFails", "function bad() error('x') end",
     [](CCLuaEngine& e) { return e.executeGlobalFunction("bad"); }, 0, "executeGlobalFunction",
     308},
    {"GlobalWithStringMissing", "",
     [](CCLuaEngine& e) { return e.executeGlobalFunctionWithString("PlatformToolCallback", "{}"); },
     0, nullptr, 0},
    {"GlobalWithString", "function echo(s) return #s end",
     [](CCLuaEngine& e) { return e.executeGlobalFunctionWithString("echo", "abcd"); }, 4, nullptr,
     0},
    {"GlobalWithNullString", "function isnil(s) return s == nil and 1 or 0 end",
     [](CCLuaEngine& e) { return e.executeGlobalFunctionWithString("isnil", nullptr); }, 1,
     nullptr, 0},
    {"HandlerZeroDropsArguments", "",
     [](CCLuaEngine& e) {
       e.pushIntegerToLuaStack(1);
       e.pushStringToLuaStack("two");
       // Handler 0 means nothing to call, yet both arguments must still be removed; left behind,
       // they would make the height 4 where the check wants 2.
       return e.executeFunctionByHandler(0, 2);
     },
     0, nullptr, 0},
    {"VLEventMissingDispatcher", "",
     [](CCLuaEngine& e) { return e.executeVLFunctionWithVLEvent(7, 3, nullptr, "VLEvent"); }, 0,
     "executeVLFunctionWithVLEvent", 604},
    {"VLEventWrongResult", "function dispatchVLLuaFunctionVlEvent() return 'x' end",
     [](CCLuaEngine& e) { return e.executeVLFunctionWithVLEvent(7, 3, nullptr, "VLEvent"); }, 0,
     "executeVLFunctionWithVLEvent", 613},
    {"VLEventNumber",
     "function dispatchVLLuaFunctionVlEvent(t, f, ev) return t + f + (ev == nil and 0 or 100) end",
     [](CCLuaEngine& e) { return e.executeVLFunctionWithVLEvent(7, 3, nullptr, "VLEvent"); }, 10,
     nullptr, 0},
    {"LuaEventMissing", "",
     [](CCLuaEngine& e) { return e.executeVLFunctionWithLuaEvent(7, 3, 9); }, 0,
     "executeVLFunctionWithLuaEvent", 642},
    {"LuaEventNoNumber", "function dispatchVLLuaFunctionLuaEvent() return {} end",
     [](CCLuaEngine& e) { return e.executeVLFunctionWithLuaEvent(7, 3, 9); }, 0, nullptr, 0},
    {"LuaEventNumber", "function dispatchVLLuaFunctionLuaEvent(t, f, ev) return t * f * ev end",
     [](CCLuaEngine& e) { return e.executeVLFunctionWithLuaEvent(7, 3, 2); }, 42, nullptr, 0},
    {"NumToStrFails", "", numToStr, 0, "executeVLNumToStrFunction", 693},
    {"NumToStrNil", "function vlNumToStrConvertFunc() return nil end", numToStr, 0, nullptr, 0},
    {"NumToStrText", "function vlNumToStrConvertFunc(t, f, n) return n .. 'k' end", numToStr, 1,
     nullptr, 0},
    {"FullPathFails", "function vlGetRealFullPathByKeyName() error('x') end", fullPath, 0,
     "executeGetRealFullPathByKeyName", 721},
    {"FullPathNil", "function vlGetRealFullPathByKeyName() return nil end", fullPath, 0, nullptr,
     0},
    {"FullPathTable", "function vlGetRealFullPathByKeyName() return {} end", fullPath, 0,
     "executeGetRealFullPathByKeyName", 740},
    {"FullPathText", "function vlGetRealFullPathByKeyName(k) return '/res/' .. k .. '.png' end",
     fullPath, 1, nullptr, 0},
    {"ActionMissing", "", action, 0, "executeVLLuaActionFunc", 759},
    {"ActionWrong", kCommonText, action, 0, "executeVLLuaActionFunc", 767},
    {"ActionZeroIsSuccess", kCommonOk, action, 1, nullptr, 0},
    {"ActionTextMissing", "", actionText, 0, "executeVLLuaActionFuncWithString", 792},
    {"ActionTextWrong", kCommonText, actionText, 0, "executeVLLuaActionFuncWithString", 800},
    {"ActionTextArgs", "function commonFuncCallForTolua(t, f, s) assert(s == 'go') return 1 end",
     actionText, 1, nullptr, 0},
    {"ClipMissing", "", clip, 0, "executeVLMovieclipCallback", 825},
    {"ClipWrong", kCommonText, clip, 0, "executeVLMovieclipCallback", 833},
    {"ClipOk", kCommonOk, clip, 1, nullptr, 0},
    {"AccelMissing", "", accel, 0, "executeVLAccelerationCallback", 857},
    {"AccelWrong", kCommonText, accel, 0, "executeVLAccelerationCallback", 865},
    {"AccelOk", kCommonOk, accel, 1, nullptr, 0},
    {"NodeMissing", "", nodeCb, 0, "executeCCNodeCallback", 891},
    {"NodeWrong", kCommonText, nodeCb, 0, "executeCCNodeCallback", 899},
    {"NodeArgs", "function commonFuncCallForTolua(t, f, n, v) assert(t == 7 and f == 3 and v == 0.5) return 0 end",
     nodeCb, 1, nullptr, 0},
    {"ScrollerMissing", "", scroller, 0, "executeVLScrollerElementCallback", 927},
    {"ScrollerWrong", kCommonText, scroller, 0, "executeVLScrollerElementCallback", 935},
    {"ScrollerArgs", "function commonFuncCallForTolua(t, f, i) assert(i == 2) return 0 end",
     scroller, 1, nullptr, 0},
    {"BackgroundHookMissing", "",
     [](CCLuaEngine& e) { return e.executeLuaFuncsApplicationEnterBackground(); }, 0,
     "executeLuaFuncsApplicationEnterBackground", 952},
    {"BackgroundHook", "function calledWhenApplicationDidEnterBackground() bg = true end",
     [](CCLuaEngine& e) { return e.executeLuaFuncsApplicationEnterBackground(); }, 1, nullptr, 0},
    {"UnregisterNoTarget", "function unRegisterVLLuaFunctionTarget() error('called') end",
     [](CCLuaEngine& e) { return e.unRegisterVLFunctionTarget(1000); }, 0, nullptr, 0},
    {"UnregisterNoFunction", "function unRegisterVLLuaFunction() error('called') end",
     [](CCLuaEngine& e) { return e.unRegisterVLFunction(1000); }, 0, nullptr, 0},
    {"UnregisterFunction", "function unRegisterVLLuaFunction(id) return id + 1 end",
     [](CCLuaEngine& e) { return e.unRegisterVLFunction(41); }, 42, nullptr, 0},
    {"UnregisterEvent", "function unRegisterVLLuaEvent(id) return id * 2 end",
     [](CCLuaEngine& e) { return e.unRegisterLuaEvent(21); }, 42, nullptr, 0},
    // A failing release never escapes into native code.
    {"UnregisterFunctionFails", "function unRegisterVLLuaFunction() error('x') end",
     [](CCLuaEngine& e) { return e.unRegisterVLFunction(5); }, 0, "unRegisterVLFunction", 0},
    {"UnregisterTargetMissing", "",
     [](CCLuaEngine& e) { return e.unRegisterVLFunctionTarget(5); }, 0,
     "unRegisterVLFunctionTarget", 0},
    {"UnregisterEventNoNumber", "function unRegisterVLLuaEvent() return 'x' end",
     [](CCLuaEngine& e) { return e.unRegisterLuaEvent(5); }, 0, "unRegisterLuaEvent", 0},
};

class OperationTest : public LuaHostTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(OperationTest, ResultReportAndStackHeight) {
  const OperationCase& c = GetParam();
  // Runs before the guards go on, and must leave the stack empty, since the first guard is later
  // looked up at index 1.
  run(c.script);
  // Values that belong to someone else stay untouched below the operation.
  lua_pushstring(L(), "caller's value");
  lua_pushinteger(L(), 99);
  const int height = lua_gettop(L());

  EXPECT_EQ(c.call(engine()), c.result);
  EXPECT_EQ(lua_gettop(L()), height);
  // Equal height is not enough: an operation that popped both guards and pushed two values of its
  // own would pass that check but fail here.
  EXPECT_STREQ(lua_tostring(L(), 1), "caller's value");

  const std::vector<ScriptReport> got = reports();
  if (c.reportOperation == nullptr) {
    EXPECT_TRUE(got.empty()) << got[0].operation << ": " << got[0].message;
  } else {
    // Has to be an ASSERT, because it ends the test before got[0] is read from an empty vector.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].operation, c.reportOperation);
    EXPECT_EQ(got[0].line, c.reportLine);
    EXPECT_FALSE(got[0].message.empty());
  }
}

// Row names become part of the test name, as in
// All/OperationTest.ResultReportAndStackHeight/ClipOk, so each must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(All, OperationTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OperationCase>& info) {
                           return std::string(info.param.name);
                         });

// A number is accepted as text: the script gets 1.5, returns 3, and the out string holds "3"
// without a decimal point. The same string is then overwritten by the path.
TEST_F(LuaHostTest, TextResultsReachTheOutText) {
  std::string text;
  run("function vlNumToStrConvertFunc(t, f, n) return n * 2 end\n"
      "function vlGetRealFullPathByKeyName(k) return '/res/' .. k end");
  EXPECT_TRUE(engine().executeVLNumToStrFunction(1000, 1, 1.5f, text));
  EXPECT_EQ(text, "3");
  EXPECT_TRUE(engine().executeGetRealFullPathByKeyName("logo.png", text));
  EXPECT_EQ(text, "/res/logo.png");
}

// The offending value is turned into text for the message, in call order. Nil is reported here for
// commonFuncCallForTolua, while the path operation takes nil as a quiet failure, as FullPathNil
// shows.
TEST_F(LuaHostTest, WrongResultReportCarriesTheValueText) {
  run("function vlGetRealFullPathByKeyName() return true end\n"
      "function commonFuncCallForTolua() return nil end");
  std::string path;
  EXPECT_FALSE(engine().executeGetRealFullPathByKeyName("k", path));
  EXPECT_FALSE(engine().executeVLLuaActionFunc(1, 2));
  ASSERT_EQ(reports().size(), 2u);
  EXPECT_EQ(reports()[0].message, "true");
  EXPECT_EQ(reports()[1].message, "nil");
}

// The count is 99 against one value. Lua's plain pop does not check this in a default build, so
// the operation has to limit the removal to the height, ending at 0.
TEST_F(LuaHostTest, ArgumentCountBeyondTheStackIsNoCrash) {
  engine().pushIntegerToLuaStack(1);
  EXPECT_EQ(engine().executeFunctionByHandler(0, 99), 0);
  EXPECT_EQ(lua_gettop(L()), 0);
}

// The 0 is the status, not a script value. Both returned values stay for the caller to read, who
// must then clear them or they lie below later pushes.
TEST_F(LuaHostTest, ChunkAndFileResultsStayOnTheStack) {
  EXPECT_EQ(engine().executeString("return 1, 'two'"), 0);
  EXPECT_EQ(lua_gettop(L()), 2);
  engine().cleanLuaStack();
  EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaHostTest, HugeHandlerResultsAreClampedNotUndefined) {
  run("function huge() return 1e300 end\nfunction tiny() return -1e300 end\n"
      "function nan() return 0/0 end");
  // Converting a double outside the int range is undefined in C++, so 1e300 has to be clamped to
  // INT_MAX before the cast.
  EXPECT_EQ(engine().executeGlobalFunction("huge"), INT_MAX);
  EXPECT_EQ(engine().executeGlobalFunction("tiny"), INT_MIN);
  // NaN compares false with both limits, so it needs its own path to 0.
  EXPECT_EQ(engine().executeGlobalFunction("nan"), 0);
}

}  // namespace
