/*
 * Gives each test its own folders and keychain file by pointing the process-wide services at a
 * scratch folder. The paths are set before the application-information service is reset and before
 * the Lua host starts, and teardown closes the host before it resets the services.
 */
#include "tests/Classes/services/ServiceBindingFixture.h"

#include <filesystem>

#include "framework/head/AppInformation.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/security/Keychain.h"
#include "tests/support/hostkit/Files.h"

void ServiceBindingTest::SetUp() {
  ASSERT_FALSE(m_scratch.path().empty());
  std::filesystem::create_directories(m_scratch.path("bundle"));
  hostkit::Bundle::mainBundle().resetForTests();
  hostkit::Bundle::mainBundle().setResourcePath(m_scratch.path("bundle"));
  hostkit::Bundle::mainBundle().setDocumentsPath(m_scratch.path("Documents"));
  hostkit::Keychain::shared().setStorePath(m_scratch.path("keychain.plist"));
  AppInformation::getInstance()->resetForTests();
  LuaHostTest::SetUp();
  run("SCRATCH = '" + m_scratch.path() + "/'");
}

void ServiceBindingTest::TearDown() {
  LuaHostTest::TearDown();
  AppInformation::getInstance()->resetForTests();
  hostkit::Bundle::mainBundle().resetForTests();
}

// Turns on fast flush and writes one more line, so that earlier lines reach the file before it is
// read. The returned text therefore ends with an "(end)" line, and fast flush stays on afterwards.
std::string ServiceBindingTest::debugLog() {
  AppInformation::getInstance()->setEnableLogFastFlush(true);
  AppInformation::getInstance()->getFileLogger("debug")->emit(1, "(end)");
  return testsupport::readFile(documents() + "vesk.debug.log");
}
