// The TMX reader on arbitrary map files. External tilesets named "ext.tsx"
// are answered from the same input, so nesting and self-reference are
// reached too.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/tileMap_parallax_nodes/CCTMXXMLParser.h"

namespace {

// Writes each input to a per-process folder as both the map and the tileset file, parses the map
// from there and walks the layers and tilesets it yields. The folder is made on the first input
// and removed at exit. The pool pushed along with it is cleared after each input, so autoreleased
// objects do not pile up.
std::string folderName() { return "/tmp/fuzz-tmx-" + std::to_string(getpid()); }

const std::string& scratchFolder() {
  static const std::string folder = [] {
    std::filesystem::create_directories(folderName());
    // atexit takes a plain function pointer, so the lambda captures nothing and works out the
    // folder name again; the error code keeps a failed removal from throwing during exit.
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(folderName(), ec);
    });
    crane2d::CCPoolManager::getInstance()->push();
    return folderName();
  }();
  return folder;
}

void writeBytes(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crane2d::CCFileUtils::setIsPopupNotify(false);
  const std::string& folder = scratchFolder();
  writeBytes(folder + "/map.tmx", data, size);
  writeBytes(folder + "/ext.tsx", data, size);
  crane2d::CCTMXMapInfo* info = crane2d::CCTMXMapInfo::formatWithTMXFile((folder + "/map.tmx").c_str());
  if (info != nullptr) {
    // Every layer's tile array must cover all of its cells.
    for (crane2d::CCTMXLayerInfo* layer : *info->getLayers()) {
      const unsigned int cells = layer->cellCount();
      // Without this check, cells - 1 would wrap round to the largest unsigned value for an empty
      // layer.
      if (cells > 0) {
        volatile unsigned int last = layer->m_pTiles[cells - 1];
        (void)last;
      }
    }
    for (crane2d::CCTMXTilesetInfo* tileset : *info->getTilesets()) tileset->rectForGID(tileset->m_uFirstGid + 7);
  }
  crane2d::CCPoolManager::getInstance()->getCurReleasePool()->clear();
  return 0;
}
