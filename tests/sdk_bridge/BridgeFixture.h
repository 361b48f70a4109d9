#ifndef TESTS_SDK_BRIDGE_BRIDGEFIXTURE_H
#define TESTS_SDK_BRIDGE_BRIDGEFIXTURE_H

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "hostkit/device/Device.h"
#include "hostkit/device/DeviceIdentity.h"
#include "hostkit/device/Identifiers.h"
#include "hostkit/foundation/SystemLog.h"
#include "sdk_bridge/BridgeJson.h"
#include "tests/support/crane2d/RecordingScriptEngine.h"

// Records what reaches the scripts' "PlatformToolCallback".
class CallbackRecorder : public testsupport::RecordingScriptEngine {
 public:
  std::vector<std::string> callbacks;
  int answer = 0;

  int executeGlobalFunctionWithString(const char* name, const char* text) override {
    if (std::string(name) == "PlatformToolCallback") callbacks.push_back(text);
    return answer;
  }
  // Every callback as a parsed JSON object.
  std::vector<BridgeMap> events() const;
};

// The bridge with the fixture bundle (routing list, channel records,
// settings), a recording script host and a terminate hook. Each test starts
// with no component registered and no push report sent, and leaves no alert
// shown and the device's facts and languages as it found them, so the tests
// also pass in one process.
class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  CallbackRecorder scripts;
  hostkit::SystemLogCapture log;
  std::vector<int> exits;

 private:
  hostkit::DeviceFacts facts_;
  hostkit::DeviceIdentity identity_;
  hostkit::Identifiers identifiers_;
  std::vector<std::string> languages_;
};

#endif
