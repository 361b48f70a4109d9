#ifndef TESTS_PLATFORM_SDK_PLATFORMFIXTURE_H
#define TESTS_PLATFORM_SDK_PLATFORMFIXTURE_H

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/ui/views/ViewController.h"
#include "platform_sdk/Utils/QLJson.h"
#include "tests/support/hostkit/ScratchFolder.h"

namespace testsupport {
class PlatformServer;
}

// The kind of an SDK screen for tables: "login", "bindPhone", "verifyPassword",
// "registeredBound", "userCenter", "other", or "" for none.
const char* screenName(hostkit::ViewController* screen);

// A fresh Documents folder, keychain and user defaults for each test, the
// facade back at launch state, and helpers to read what it did.
class PlatformTest : public ::testing::Test {
 protected:
  static constexpr const char* kBundleId = "com.example.shelltest";

  PlatformTest();

  void SetUp() override;
  void TearDown() override;

  // Runs the main loop until the platform queue is idle (real time, bounded).
  bool settle(double seconds = 15);
  // Configures the facade as the SDK bridge does, with the given mode and
  // login type, and waits for the configuration requests.
  void configure(bool bind, unsigned loginType, bool debug = false);

  // The keychain user record, or an empty object.
  QLDict storedRecord() const;
  void storeRecord(const QLDict& record) const;
  // The settings database with the given rows (made with the settings service's schema).
  void makeSettings(const std::vector<std::pair<std::string, std::string>>& rows) const;
  // name -> value of every settings row; empty when the file is missing.
  std::map<std::string, std::string> settingsRows() const;
  std::string settingsPath() const;

  // The top screen of the SDK window's stack, or null.
  hostkit::ViewController* shownScreen() const;
  bool sdkWindowShown() const;
  // The notifications of one name posted so far.
  std::vector<hostkit::Notification> posted(const std::string& name) const;

  testsupport::ScratchFolder scratch{"shell-platform"};
};

#endif
