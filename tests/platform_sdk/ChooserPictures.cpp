/*
 * Paints two plain-coloured PNG files and one text file into a scratch folder, then reads what a
 * picture chooser makes of them. Both queries go from the picker to its top view controller's
 * view, so a picture grid must be on top when they are called.
 */
#include "tests/platform_sdk/ChooserPictures.h"

#include <vector>

#include "hostkit/foundation/PicturesFolder.h"
#include "hostkit/media/PngWriter.h"
#include "hostkit/ui/alerts/PictureGrid.h"

namespace {

// Three bytes per pixel with no row padding: 40 x 40 gives 4800 bytes.
void writePicture(const std::string& path, int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::vector<std::uint8_t> rgb;
  for (int i = 0; i < width * height; ++i) rgb.insert(rgb.end(), {r, g, b});
  hostkit::writePng(path, hostkit::PngPixels{width, height, 3, rgb.data()});
}

// The reference cast throws std::bad_cast if another kind of view is on top.
hostkit::PictureGridView& gridOf(hostkit::ImagePickerController& picker) {
  return dynamic_cast<hostkit::PictureGridView&>(*picker.topViewController()->view());
}

}  // namespace

ChooserPictures::ChooserPictures() {
  writePicture(folder_.path("a-red.png"), 700, 500, 220, 30, 30);
  writePicture(folder_.path("b-green.png"), 40, 40, 30, 200, 60);
  folder_.write("notes.txt", "no picture");
}

hostkit::Point ChooserPictures::thumbnailMiddle(hostkit::ImagePickerController& picker, size_t index) {
  // at() throws for an index past the last cell.
  const hostkit::PictureCell& cell = *gridOf(picker).cells().at(index);
  const hostkit::Rect square = cell.convertToWindow(cell.thumbnailRect());
  return hostkit::Point{square.x + square.width / 2, square.y + square.height / 2};
}

size_t ChooserPictures::shownCount(hostkit::ImagePickerController& picker) { return gridOf(picker).cells().size(); }
