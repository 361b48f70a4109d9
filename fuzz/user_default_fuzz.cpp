// The user-defaults reader on arbitrary file contents: the document is
// loaded, every getter runs, and a changed document is written back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/support/CCUserDefault.h"
#include "hostkit/foundation/Bundle.h"

namespace {

// Stores each input as the user-defaults document, reads it through the shared store with a fixed
// set of keys, then sets one value and flushes. The folder is set up once, on the first call, and
// becomes the bundle's documents path before the store is first asked for.
const std::string& scratchFolder() {
  static const std::string folder = [] {
    std::string path = "/tmp/fuzz-userdefault-" + std::to_string(getpid());
    std::filesystem::create_directories(path);
    hostkit::Bundle::mainBundle().setDocumentsPath(path);
    std::atexit([] {
      crane2d::CCUserDefault::purgeSharedUserDefault();
      std::error_code ec;
      std::filesystem::remove_all("/tmp/fuzz-userdefault-" + std::to_string(getpid()), ec);
    });
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crane2d::CCFileUtils::setIsPopupNotify(false);
  const std::string path = scratchFolder() + "/UserDefault.xml";
  // Drops the store left by the previous input, so the one fetched below starts from the new file.
  crane2d::CCUserDefault::purgeSharedUserDefault();
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the store reads it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  crane2d::CCUserDefault* store = crane2d::CCUserDefault::sharedUserDefault();
  for (const char* key : {"level", "name", "a", "userDefaultRoot", "text", "x:y", ""}) {
    store->getBoolForKey(key, true);
    store->getIntegerForKey(key, 1);
    store->getFloatForKey(key, 1.5f);
    store->getDoubleForKey(key, 2.5);
    store->getStringForKey(key, "d");
  }
  // The value holds an opening angle bracket and an ampersand, which XML text must escape.
  store->setStringForKey("name", "a<b&c");
  store->flush();
  return 0;
}
