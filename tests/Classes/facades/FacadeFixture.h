#ifndef TESTS_CLASSES_FACADES_FACADEFIXTURE_H
#define TESTS_CLASSES_FACADES_FACADEFIXTURE_H

#include <string>
#include <vector>

#include "hostkit/foundation/SystemLog.h"
#include "sdk_bridge/BridgeJson.h"
#include "tests/support/Classes/LuaHostFixture.h"

// A real Lua host whose "PlatformToolCallback" records each text in
// `__callbacks` and returns `__answer`, a root window like the launch's,
// and a terminate hook.
class FacadeTest : public testsupport::LuaHostTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::vector<std::string> callbacks() { return texts("__callbacks"); }
  // The texts of a Lua global array.
  std::vector<std::string> texts(const char* global);
  BridgeMap lastCallback();
  // The scripts' next "PlatformToolCallback" result.
  void answerWith(int code);
  std::string doAction(const std::string& request);

  hostkit::SystemLogCapture log;
  std::vector<int> exits;
};

#endif
