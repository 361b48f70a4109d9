/*
 * Gives each facade test a fresh Lua host, a 320 by 480 root window, and recorders for exit codes
 * and script callbacks. Tests send requests through doAction and read the replies with
 * lastCallback or texts.
 */
#include "tests/Classes/facades/FacadeFixture.h"

#include "Classes/VLMBProgressHUD.h"
#include "Classes/platform/RootWindowSetup.h"
#include "Classes/platform/VLQuickDialogController.h"
#include "framework/crypto/PlatformTool.h"
#include "hostkit/foundation/Terminate.h"

void FacadeTest::SetUp() {
  testsupport::LuaHostTest::SetUp();
  makeRootWindow(hostkit::Rect{0, 0, 320, 480});
  // The hook captures this fixture, so TearDown must remove it before the fixture is destroyed.
  hostkit::setTerminateHook([this](int code) { exits.push_back(code); });
  // The function reads __answer at each call, so answerWith can change the reply in mid-test.
  run("__callbacks = {}\n__answer = 0\n"
      "function PlatformToolCallback(text)\n"
      "  __callbacks[#__callbacks + 1] = text\n"
      "  return __answer\n"
      "end");
}

void FacadeTest::TearDown() {
  hostkit::setTerminateHook(nullptr);
  // The shared indicator and the forms' navigation live for the process;
  // each test starts without them.
  VLQuickDialogController::setRootUINavigationController(nullptr);
  VLMBProgressHUD::resetForTests();
  clearRootWindow();
  testsupport::LuaHostTest::TearDown();
}

std::vector<std::string> FacadeTest::texts(const char* global) {
  std::vector<std::string> out;
  lua_getglobal(L(), global);
  for (int i = 1; i <= static_cast<int>(lua_objlen(L(), -1)); ++i) {
    lua_rawgeti(L(), -1, i);
    // A value that is not text becomes an empty entry, which keeps later positions right. The text
    // is copied before the pop, after which Lua may free it.
    const char* text = lua_tostring(L(), -1);
    out.push_back(text ? text : "");
    lua_pop(L(), 1);
  }
  lua_pop(L(), 1);
  return out;
}

BridgeMap FacadeTest::lastCallback() {
  auto texts = callbacks();
  // No callback yet and an answer that cannot be parsed both give an empty map.
  return texts.empty() ? BridgeMap() : parseBridgeObject(texts.back()).value_or(BridgeMap());
}

void FacadeTest::answerWith(int code) { run("__answer = " + std::to_string(code)); }

std::string FacadeTest::doAction(const std::string& request) { return PlatformTool::doAction(request); }
