#include "tests/crane2d/tilemaps/TestEnvironment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/platform/CCFileUtils.h"
#include "hostkit/foundation/Bundle.h"

namespace {

std::string makeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "crane2d-tilemaps-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : "";
}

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
    std::error_code ec;
    std::filesystem::remove_all(writableFolder(), ec);
  }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new TileMapEnvironment);

}  // namespace

const std::string& writableFolder() {
  static const std::string folder = makeFolder();
  return folder;
}

std::string fixturePath(const std::string& relative) { return SHELL_SOURCE_DIR "/tests/fixtures/" + relative; }
