// The sample's sprite sheet (sprites/make_sheet.py) keeps its frames apart: a
// sprite drawn scaled, turned or between pixels is filtered across its edge,
// so the pixels around each frame must repeat the frame's own edge, not show
// a neighbour (a dark line above the moving arrows).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <regex>
#include <string>
#include <vector>

#include "hostkit/media/ImageDecoder.h"
#include "tests/support/hostkit/Files.h"

namespace {

struct Rect {
  int x, y, width, height;
};

// Every frame rectangle of the sheet's property list.
std::vector<Rect> frames(const std::string& plist) {
  std::vector<Rect> found;
  const std::regex frame(R"(<string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>)");
  for (std::sregex_iterator it(plist.begin(), plist.end(), frame), end; it != end; ++it)
    found.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])});
  return found;
}

TEST(HelloSpriteSheet, EveryFrameIsBorderedByItsOwnEdge) {
  const std::vector<uint8_t> png = testsupport::readBytes(SHELL_SOURCE_DIR "/samples/hello/sprites/sheet.png");
  hostkit::DecodedImage sheet;
  ASSERT_TRUE(hostkit::decodePng(png.data(), png.size(), sheet));
  const std::vector<Rect> rects = frames(testsupport::readFile(SHELL_SOURCE_DIR "/samples/hello/sprites/sheet.plist"));
  ASSERT_EQ(rects.size(), 5u) << "four walking frames and the arrow";
  auto pixel = [&sheet](int x, int y) {
    const uint8_t* p = &sheet.rgba[(static_cast<size_t>(y) * sheet.width + x) * 4];
    return std::array<int, 4>{p[0], p[1], p[2], p[3]};
  };
  const int width = static_cast<int>(sheet.width), height = static_cast<int>(sheet.height);
  for (const Rect& r : rects) {
    // The ring one pixel outside the frame, inside the sheet.
    for (int y = r.y - 1; y <= r.y + r.height; ++y) {
      for (int x = r.x - 1; x <= r.x + r.width; ++x) {
        const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        if (inside || x < 0 || y < 0 || x >= width || y >= height) continue;
        const int edgeX = std::clamp(x, r.x, r.x + r.width - 1), edgeY = std::clamp(y, r.y, r.y + r.height - 1);
        ASSERT_EQ(pixel(x, y), pixel(edgeX, edgeY))
            << "frame at " << r.x << "," << r.y << ": the pixel at " << x << "," << y << " is not its edge's";
      }
    }
  }
}

}  // namespace
