#ifndef TESTS_SUPPORT_IOS_LAUNCHFIXTURE_H
#define TESTS_SUPPORT_IOS_LAUNCHFIXTURE_H

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/crane2d_support/lua_host/LuaHeaders.h"
#include "ios/AppController.h"
#include "tests/support/hostkit/ScratchFolder.h"

namespace testsupport {

// Launches the application on the fixture resource folder with a fresh
// writable folder and a stepped clock, as the device class given says.
class LaunchFixture {
 public:
  explicit LaunchFixture(const std::string& deviceClass,
                         const std::string& resources = SHELL_SOURCE_DIR "/tests/fixtures/launch");
  ~LaunchFixture();

  // The writable folder (a fresh scratch folder); set before launch() to use another.
  std::filesystem::path& writable() { return m_writable; }
  void launch();
  void stepFrames(int count);

  AppController& controller() { return *m_controller; }
  lua_State* L();
  // A Lua global read as a number (nan when absent) or as a text.
  double number(const std::string& chunk);
  std::string text(const std::string& chunk);
  // Exit codes the application asked for: the process goes on under the test.
  const std::vector<int>& exits() const { return m_exits; }

 private:
  ScratchFolder m_scratch{"launch-test"};
  std::filesystem::path m_writable;
  std::unique_ptr<AppController> m_controller;
  std::vector<int> m_exits;
};

}  // namespace testsupport

#endif
