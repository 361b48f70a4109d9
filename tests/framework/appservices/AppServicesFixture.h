#ifndef TESTS_FRAMEWORK_APPSERVICES_APPSERVICESFIXTURE_H
#define TESTS_FRAMEWORK_APPSERVICES_APPSERVICESFIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "framework/head/AppInformation.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/security/Keychain.h"
#include "hostkit/ui/alerts/AlertRecord.h"
#include "tests/support/hostkit/Files.h"
#include "tests/support/hostkit/ScratchFolder.h"

struct sqlite3;

namespace testsupport {

// Test keys only: the stored-file form the game's packaging produces.
std::string packStoredFile(const std::string& source, bool encrypt, bool compress, const std::string& key,
                           const std::string& iv = std::string(16, '\x5a'));
std::string zlibWithLength(const std::string& source, uint32_t claimedLength);
std::string zlibWithLength(const std::string& source);

// Runs SQL on a database file (creating it), failing the test on an error.
void runSql(const std::string& databasePath, const std::string& sql);

// A bundle folder, a Documents folder and a keychain file of its own, a
// freshly reset AppInformation on them and an autorelease pool.
class AppServicesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string bundlePath() const { return m_root + "/bundle"; }
  std::string documentsPath() const { return m_root + "/Documents"; }
  AppInformation* info() const { return AppInformation::getInstance(); }
  // The "debug" log file, with everything buffered so far written out.
  std::string debugLog();
  // Writes a resource library with one version table into the bundle.
  void writeBundleReslib(const std::string& version, const std::vector<std::vector<std::string>>& rows);

  ScratchFolder m_scratch{"appservices"};
  std::string m_root;
};

}  // namespace testsupport

#endif
