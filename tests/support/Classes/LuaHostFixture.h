#ifndef TESTS_SUPPORT_CLASSES_LUAHOSTFIXTURE_H
#define TESTS_SUPPORT_CLASSES_LUAHOSTFIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/crane2d_support/lua_host/CCLuaEngine.h"
#include "Classes/crane2d_support/lua_host/LuaHeaders.h"

namespace testsupport {

// One script-error report as the scripts' VLLogLuaError received it.
struct ScriptReport {
  std::string operation;
  int line;
  std::string message;
};

// A real Lua host installed as the engine's script engine, with a pool to
// drain, a small test binding (`testhost`, classes CCObject and TestNode)
// and script-error reports routed to a recording VLLogLuaError.
class LuaHostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  lua_State* L() { return m_engine->getLuaState(); }
  crane2d::CCLuaEngine& engine() { return *m_engine; }

  // Runs a chunk that must succeed.
  void run(const std::string& chunk);
  std::vector<ScriptReport> reports();

 private:
  crane2d::CCLuaEngine* m_engine = nullptr;
};

}  // namespace testsupport

#endif
