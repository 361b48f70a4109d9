// The sample defines, from its first frame, every global function the shell
// calls by name on its life-cycle and event roads.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/ios/LaunchFixture.h"

using testsupport::LaunchFixture;

namespace {

TEST(HelloGlobals, EveryGlobalTheShellCallsIsAFunctionFromTheStart) {
  LaunchFixture app("iphone-retina", SHELL_SOURCE_DIR "/samples/hello");
  app.launch();
  app.stepFrames(1);
  for (const char* name :
       {"VLLogLuaError", "dispatchVLLuaFunctionVlEvent", "dispatchVLLuaFunctionLuaEvent", "vlNumToStrConvertFunc",
        "vlGetRealFullPathByKeyName", "commonFuncCallForTolua", "calledWhenApplicationDidEnterBackground",
        "registerVLLuaFunction", "registerVLLuaFunctionTarget", "registerVLLuaEvent", "unRegisterVLLuaFunction",
        "unRegisterVLLuaFunctionTarget", "unRegisterVLLuaEvent", "PlatformToolCallback"})
    EXPECT_EQ(app.text(std::string("type(") + name + ")"), "function") << name;

  // The number formatter answers what the registered script function makes of the number.
  EXPECT_EQ(app.text("vlNumToStrConvertFunc(1000, registerVLLuaFunction(function(n) return n .. ' pts' end), 7)"),
            "7 pts");
  EXPECT_EQ(app.text("vlNumToStrConvertFunc(1000, 99999, 7)"), "<nil>") << "no such formatter";
  EXPECT_EQ(app.text("vlGetRealFullPathByKeyName('anim/hello')"), "<nil>") << "no key has a path of its own";
}

}  // namespace
