/*
 * Points the documents path and the keychain store at the test's scratch folder.
 */
#include "tests/sdk_bridge/ServicesFixture.h"

#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/UserDefaults.h"
#include "hostkit/security/Keychain.h"
#include "sdk_bridge/BaseTessary.h"

void ServicesTest::SetUp() {
  BridgeTest::SetUp();
  hostkit::Bundle::mainBundle().setDocumentsPath(documents.path());
  hostkit::Keychain::shared().setStorePath(documents.path("keychain.plist"));
  // Has to follow the path change, so that the defaults are read again from the scratch folder
  // instead of keeping values loaded earlier.
  hostkit::UserDefaults::standard().reload();
  BaseTessary::sharedBaseTessary()->registerComponent("CommonComponent");
}

void ServicesTest::TearDown() {
  hostkit::Keychain::shared().setStorePath("");
  BridgeTest::TearDown();
  hostkit::UserDefaults::standard().reload();
}

std::string ServicesTest::act(const std::string& request) {
  return BaseTessary::sharedBaseTessary()->doAction(request);
}
