/*
 * Prepares the process for the tile map tests: resource paths lead to the fixtures, written files
 * go to a scratch folder, and an autorelease pool surrounds the whole run.
 */
#include "tests/crane2d/tilemaps/TestEnvironment.h"

#include <gtest/gtest.h>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/platform/CCFileUtils.h"
#include "hostkit/foundation/Bundle.h"
#include "tests/support/hostkit/ScratchFolder.h"

namespace {

// Quiet file reads, a writable folder of our own and one pool for the run.
class TileMapEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    crane2d::CCFileUtils::setIsPopupNotify(false);
    hostkit::Bundle::mainBundle().setDocumentsPath(writableFolder());
    hostkit::Bundle::mainBundle().setResourcePath(SHELL_SOURCE_DIR "/tests/fixtures");
    crane2d::CCPoolManager::getInstance()->push();
  }
  void TearDown() override {
    crane2d::CCPoolManager::getInstance()->pop();
  }
};

// Registered during static initialisation, so it is in place before the tests start; GoogleTest
// takes ownership of the object.
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new TileMapEnvironment);

}  // namespace

const std::string& writableFolder() {
  static const testsupport::ScratchFolder folder("crane2d-tilemaps");
  return folder.path();
}
