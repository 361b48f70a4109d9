// The message handler's text for a table of failing calls.
#include <cstring>

#include "Classes/crane2d_support/binding_frame/tolua_fix.h"
#include "tests/support/Classes/LuaHostFixture.h"

using testsupport::LuaHostTest;
using testsupport::ScriptReport;

namespace {

// One failing call. name becomes the suffix of the generated test's name, so it must be unique and
// made of letters, digits or underscores; raise is pasted into Lua source and must stay on one
// line, or the line numbers expected below shift.
struct FailingCall {
  const char* name;
  const char* raise;         // how inner(x) fails
  const char* messageStart;  // what the report's first line starts with
};

const char* kSeparator = "\n====================\n\n";

class TracebackTest : public LuaHostTest, public ::testing::WithParamInterface<FailingCall> {};

TEST_P(TracebackTest, ReportsMessageSeparatorAndOneLinePerLevel) {
  const std::string code = std::string("function inner(x)\n  ") + GetParam().raise +
                           "\nend\n"
                           "local function middle(x)\n  inner(x)\nend\n"
                           "return function(x) middle(x) end\n";
  // The leading "@" tells Lua that the chunk name is a file name. Error messages then begin with
  // the whole path, while the trace levels show tb.lua alone.
  ASSERT_EQ(luaL_loadbuffer(L(), code.data(), code.size(), "@/game/scripts/tb.lua"), 0);
  ASSERT_EQ(lua_pcall(L(), 0, 1, 0), 0);
  // The reference is taken while the function is on top of the stack. The pop then leaves the
  // stack empty, so the gettop check below shows that the failed call left nothing behind.
  const int handler = toluafix_ref_function(L(), -1, 0);
  lua_pop(L(), 1);

  EXPECT_EQ(engine().executeFunctionByHandler(handler, 0), 0);
  engine().removeLuaHandler(handler);
  EXPECT_EQ(lua_gettop(L()), 0);

  const std::vector<ScriptReport> got = reports();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].operation, "executeFunctionByHandler");
  EXPECT_EQ(got[0].line, 342);
  const std::string& text = got[0].message;
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(text.rfind(GetParam().messageStart, 0), 0u) << text;
  const std::string::size_type separator = text.find(kSeparator);
  ASSERT_NE(separator, std::string::npos) << text;
  const std::string levels = text.substr(separator + std::strlen(kSeparator));
  // Level 0 is the handler itself; a Lua function's file keeps only its name.
  EXPECT_EQ(levels.rfind("[C][nil][-1][nil]@[C]\n", 0), 0u) << levels;
  // Lua names a function by how its caller reached it: inner through a global, middle through an
  // upvalue of the returned function. That last function is called from C, so it has no name.
  EXPECT_NE(levels.find("[Lua][global][2][inner]@tb.lua\n"), std::string::npos) << levels;
  EXPECT_NE(levels.find("[Lua][upvalue][5][middle]@tb.lua\n"), std::string::npos) << levels;
  EXPECT_NE(levels.find("[Lua][nil][7][nil]@tb.lua\n"), std::string::npos) << levels;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, TracebackTest,
    ::testing::Values(
        FailingCall{"StringError", "error('boom')", "/game/scripts/tb.lua:2: boom\n"},
        FailingCall{"ErrorWithoutPosition", "error('bare', 0)", "bare\n"},
        FailingCall{"RuntimeError", "local t = nil; return t.x",
                    "/game/scripts/tb.lua:2: attempt to index local 't' (a nil value)\n"},
        FailingCall{"NumberError", "error(42, 0)", "42\n"},
        FailingCall{"NilError", "error(nil)", "nil\n"},
        FailingCall{"TableError", "error({})", "table: 0x"},
        FailingCall{"BooleanError", "error(false)", "false\n"},
        FailingCall{"ErrorObjectWithToString",
                    "error(setmetatable({}, {__tostring = function() return 'custom' end}))",
                    "custom\n"},
        FailingCall{"ToStringThatFails",
                    "error(setmetatable({}, {__tostring = function() error('no') end}))",
                    "table: 0x"}),
    [](const ::testing::TestParamInfo<FailingCall>& info) { return info.param.name; });

TEST_F(LuaHostTest, GlobalFunctionWithStringReportsTheTraceback) {
  run("PlatformToolCallback = function(json) error('bad json: ' .. json) end");
  EXPECT_EQ(engine().executeGlobalFunctionWithString("PlatformToolCallback", "{}"), 0);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].operation, "executeGlobalFunctionWithString");
  EXPECT_EQ(reports()[0].line, 266);
  // Searched for rather than matched as a prefix, because error puts the chunk's position before
  // the text.
  EXPECT_NE(reports()[0].message.find("bad json: {}\n====================\n\n[C][nil][-1][nil]@[C]"),
            std::string::npos);
}

TEST_F(LuaHostTest, PlainProtectedCallsReportTheMessageAlone) {
  run("function failing() error('plain', 0) end");
  EXPECT_EQ(engine().executeGlobalFunction("failing"), 0);
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].operation, "executeGlobalFunction");
  EXPECT_EQ(reports()[0].line, 308);
  // Full equality shows that this call adds no separator and no levels.
  EXPECT_EQ(reports()[0].message, "plain");
}

}  // namespace
