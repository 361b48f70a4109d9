#ifndef TESTS_SDK_BRIDGE_SERVICESFIXTURE_H
#define TESTS_SDK_BRIDGE_SERVICESFIXTURE_H

#include <string>
#include <vector>

#include "tests/sdk_bridge/BridgeFixture.h"
#include "tests/support/hostkit/ScratchFolder.h"

// The bridge over a scratch Documents folder (keychain, user defaults),
// with the common component registered.
class ServicesTest : public BridgeTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs one request on the bridge.
  std::string act(const std::string& request);

  testsupport::ScratchFolder documents{"shell-bridge-services"};
};

#endif
