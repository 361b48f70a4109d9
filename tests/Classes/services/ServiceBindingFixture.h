#ifndef TESTS_CLASSES_SERVICES_SERVICEBINDINGFIXTURE_H
#define TESTS_CLASSES_SERVICES_SERVICEBINDINGFIXTURE_H

#include <string>

#include "hostkit/foundation/SystemLog.h"
#include "tests/support/Classes/LuaHostFixture.h"
#include "tests/support/hostkit/ScratchFolder.h"

// A real Lua host with the bound classes, on a bundle, Documents folder and
// keychain store of its own (the application-information service reset on
// them), the system log captured. `scratch` is the folder's path as the Lua
// global SCRATCH (ending in "/").
class ServiceBindingTest : public testsupport::LuaHostTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string documents() const { return m_scratch.path("Documents/"); }
  // Everything the "debug" logger wrote so far.
  std::string debugLog();

  testsupport::ScratchFolder m_scratch{"service-bindings"};
  hostkit::SystemLogCapture log;
};

#endif
