// The picture chooser a person uses: the pictures of the desktop's pictures
// folder (readable PNG and JPEG files within the limits, by name) as a grid
// of thumbnails with their names that scrolls; a tap picks, the bar's cancel
// leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/foundation/PicturesFolder.h"
#include "hostkit/media/JpegWriter.h"
#include "hostkit/media/PictureLibrary.h"
#include "hostkit/media/PngWriter.h"
#include "hostkit/ui/alerts/ImagePicker.h"
#include "hostkit/ui/alerts/PictureGrid.h"
#include "hostkit/ui/input/TouchRouter.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/ScopedEnv.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using namespace hostkit;
using testsupport::KitRgb;

// Each colour has one strong channel, so a sampled pixel tells which picture it came from even
// after JPEG loss or scaling.
constexpr KitRgb kRed{220, 30, 30};
constexpr KitRgb kGreen{30, 200, 60};
constexpr KitRgb kBlue{30, 60, 220};

// Encodes a picture of a single colour, three bytes a pixel with no padding between rows. A failed
// encoding is reported here but does not stop the test; the bytes come back as a string, ready for
// folder.write.
std::string pngOf(int width, int height, KitRgb colour) {
  std::vector<std::uint8_t> rgb;
  for (int i = 0; i < width * height; ++i)
    rgb.insert(rgb.end(), {std::uint8_t(colour[0]), std::uint8_t(colour[1]), std::uint8_t(colour[2])});
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(encodePng(PngPixels{width, height, 3, rgb.data()}, bytes));
  return std::string(bytes.begin(), bytes.end());
}

// The JPEG counterpart of pngOf, at quality 90. JPEG is lossy, so checks on these pictures compare
// colours with a tolerance and not exactly.
std::string jpegOf(unsigned width, unsigned height, KitRgb colour) {
  std::vector<std::uint8_t> rgb;
  for (unsigned i = 0; i < width * height; ++i)
    rgb.insert(rgb.end(), {std::uint8_t(colour[0]), std::uint8_t(colour[1]), std::uint8_t(colour[2])});
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(encodeJpeg(rgb.data(), width, height, 90, bytes));
  return std::string(bytes.begin(), bytes.end());
}

// A PNG whose header claims 10000 x 10000 pixels: refused before decoding.
std::string hugePngHeader() {
  // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte type,
  // which puts the width at byte 16 and the height at byte 20. Both are big-endian: 0x2710 is 39 *
  // 256 + 16 = 10000.
  std::string png = pngOf(1, 1, kRed);
  const char side[4] = {0, 0, 0x27, 0x10};
  png.replace(16, 4, side, 4);
  png.replace(20, 4, side, 4);
  return png;
}

// Fills a scratch folder with two pictures that must be listed and five entries that must not,
// each left out for a different reason. A new entry that can be listed changes the counts and cell
// positions the tests expect.
class PictureChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    // Written before a-red.png on purpose for the order check: a list in order of writing would
    // put green first.
    folder.write("b-green.jpg", jpegOf(60, 40, kGreen));
    folder.write("a-red.png", pngOf(30, 50, kRed));
    folder.write("c-notes.png", "not a picture");
    const std::string whole = pngOf(64, 64, kBlue);
    // The first half keeps a valid PNG header, so only reading on into the pixel data shows that
    // the file is incomplete.
    folder.write("d-cut-short.png", whole.substr(0, whole.size() / 2));
    folder.write("e-huge.png", hugePngHeader());
    folder.write(".f-hidden.png", pngOf(4, 4, kBlue));
    // A folder with a picture's extension, which a check of the name alone would let through.
    mkdir(folder.path("g-folder.png").c_str(), 0755);
  }

  testsupport::ScratchFolder folder{"shell-pictures"};
};

TEST_F(PictureChooser, OnlyReadablePicturesWithinTheLimitsAreListedByNameWithSmallCopies) {
  const std::vector<PictureEntry> pictures = PictureLibrary::list(folder.path());
  // Stops the test here if the count is off, because the lines below index both entries.
  ASSERT_EQ(pictures.size(), 2u) << "unreadable, cut short, huge, hidden and folders are left out";
  EXPECT_EQ(pictures[0].name, "a-red.png");
  EXPECT_EQ(pictures[1].name, "b-green.jpg");
  EXPECT_EQ(pictures[1].path, folder.path("b-green.jpg"));
  EXPECT_EQ(pictures[0].thumbnail.width, 30u) << "a small picture is not enlarged";
  EXPECT_EQ(pictures[0].thumbnail.rgba[0], 220);

  // The longer side is brought down to the thumbnail's side and the shape is kept, so 400 x 200
  // becomes a full side by half a side.
  const std::string wide = folder.write("wide.png", pngOf(400, 200, kBlue));
  DecodedImage whole;
  ASSERT_TRUE(PictureLibrary::load(wide, whole));
  const DecodedImage small = PictureLibrary::shrink(whole, PictureLibrary::kThumbnailSide);
  EXPECT_EQ(small.width, PictureLibrary::kThumbnailSide);
  EXPECT_EQ(small.height, PictureLibrary::kThumbnailSide / 2);
  EXPECT_NEAR(small.rgba[2], 220, 1) << "the mean of a blue block is blue";
  EXPECT_FALSE(PictureLibrary::load(folder.path("e-huge.png"), whole));

  // A large JPEG's small copy comes from the decoder's own quick shrink.
  const std::string large = jpegOf(1200, 800, kGreen);
  DecodedImage preview;
  // The preview only comes near the asked side: 1200 x 800 at a quarter is 300 x 200, while an
  // eighth would be 150 x 100. The result is at least as large as asked, not exactly that size.
  ASSERT_TRUE(decodeJpegPreview(reinterpret_cast<const std::uint8_t*>(large.data()), large.size(),
                                PictureLibrary::kThumbnailSide, preview));
  EXPECT_EQ(preview.width, 300u) << "a quarter: an eighth would be under the thumbnail's side";
  EXPECT_EQ(preview.height, 200u);
  EXPECT_FALSE(PictureLibrary::load(folder.path("missing.png"), whole));
}

TEST_F(PictureChooser, TheFolderIsTheChosenOneElseTheDesktopsPicturesElseHome) {
  testsupport::ScopedEnv home("HOME", folder.path().c_str());
  // With XDG_CONFIG_HOME unset, the desktop's settings are looked for in .config under HOME, which
  // is the scratch folder here.
  testsupport::ScopedEnv config("XDG_CONFIG_HOME", nullptr);
  {
    // The chosen folder wins over the others and is returned as given, though the test creates
    // nothing at that path. The inner block ends this setting before the variable is cleared
    // below.
    testsupport::ScopedEnv chosen(kPicturesFolderVariable, "/somewhere/else");
    EXPECT_EQ(picturesFolder(), "/somewhere/else");
  }
  testsupport::ScopedEnv chosen(kPicturesFolderVariable, nullptr);
  EXPECT_EQ(picturesFolder(), folder.path()) << "no pictures folder set up: home";
  // The entry tests two things: $HOME has to be replaced by the home folder, and the name Bilder
  // has to come from the file, since it is not the usual English one.
  folder.write(".config/user-dirs.dirs",
               "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
               "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(picturesFolder(), folder.path()) << "named but missing: home";
  // Nothing but the folder's existence changes between the two calls, so picturesFolder has to
  // look at the disk anew each time.
  mkdir(folder.path("Bilder").c_str(), 0755);
  EXPECT_EQ(picturesFolder(), folder.path("Bilder"));
}

TEST_F(PictureChooser, AChooserResizedIntoAPopoverLaysItsGridAndBarOutAnew) {
  testsupport::ScopedEnv chosen(kPicturesFolderVariable, folder.path().c_str());
  auto picker = std::make_shared<ImagePickerController>();
  // The frame is set after the chooser is made, so grid, bar and cells must follow the new size.
  // At 200 points wide the grid holds two columns of 100, which puts the second cell at x = 100.
  picker->view()->setFrame(Rect{0, 0, 200, 300});
  const View& grid = *picker->topViewController()->view();
  EXPECT_EQ(grid.frame().y, NavigationController::kBarHeight);
  EXPECT_EQ(grid.frame().width, 200);
  EXPECT_EQ(grid.frame().height, 300 - NavigationController::kBarHeight);
  ASSERT_NE(picker->cancelButton(), nullptr);
  EXPECT_LE(picker->cancelButton()->frame().x + picker->cancelButton()->frame().width, 200) << "in sight";
  const auto& cells = dynamic_cast<const PictureGridView&>(grid).cells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[1]->frame().x, 100) << "two columns of 100 points";
}

// Adds a window with a root controller that presents the chooser on a drawn screen, so tests can
// tap it and read its pixels. Delegate calls end up in picked and cancels.
class PresentedChooser : public PictureChooser {
 protected:
  void SetUp() override {
    PictureChooser::SetUp();
    // If the screen is not ready, SetUp ends here with window and host still null. TearDown runs
    // all the same, hence its check of host.
    ASSERT_TRUE(screen.ready());
    window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    host = std::make_shared<ViewController>();
    window->setRootViewController(host);
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    // Takes down a chooser that is still presented while the window exists; only then is the
    // window let go.
    if (host) host->dismissViewController(false);
    window.reset();
  }
  // Presents a new chooser without animation and draws the settled screen, so the caller can
  // sample pixels at once. The folder variable must be set before this call. The callbacks hold
  // this, so the chooser must not report after the fixture is gone.
  std::shared_ptr<ImagePickerController> present() {
    auto picker = std::make_shared<ImagePickerController>();
    picker->setDelegate({[this](ImagePickerController&, const PickedImage& image) { picked = image; },
                         [this](ImagePickerController&) { ++cancels; }});
    host->presentViewController(picker, false);
    screen.presentSettled({0, 0, 0});
    return picker;
  }
  static PictureGridView& gridOf(ImagePickerController& picker) {
    // The cast to a reference throws if the top page is not the picture grid, which fails the test
    // instead of going on with a wrong view.
    return dynamic_cast<PictureGridView&>(*picker.topViewController()->view());
  }
  // The middle of a cell's thumbnail and of its name, in screen points.
  static Point thumbnailMiddle(const PictureCell& cell) {
    // The window fills the screen from its origin, so window points serve as screen points too.
    const Rect square = cell.convertToWindow(cell.thumbnailRect());
    return Point{square.x + square.width / 2, square.y + square.height / 2};
  }

  testsupport::SteppedClock clock;
  testsupport::KitFrame screen{320, 480};
  // Members are destroyed in reverse order, so host and window go before the screen and the clock
  // declared above them.
  std::shared_ptr<Window> window;
  std::shared_ptr<ViewController> host;
  std::optional<PickedImage> picked;
  int cancels = 0;
};

TEST_F(PresentedChooser, ThumbnailsShowWithTheirNamesATapPicksTheWholePictureAndCancelLeaves) {
  testsupport::ScopedEnv chosen(kPicturesFolderVariable, folder.path().c_str());
  auto picker = present();
  PictureGridView& grid = gridOf(*picker);
  ASSERT_EQ(grid.cells().size(), 2u);
  const Point red = thumbnailMiddle(*grid.cells()[0]);
  const Point green = thumbnailMiddle(*grid.cells()[1]);
  EXPECT_GT(red.y, NavigationController::kBarHeight) << "under the bar";
  // The tolerance is 12 for the PNG and 16 for the JPEG, whose colours come back less exact.
  EXPECT_TRUE(testsupport::colourNear(screen.at(red.x, red.y), kRed, 12));
  EXPECT_TRUE(testsupport::colourNear(screen.at(green.x, green.y), kGreen, 16));
  EXPECT_EQ(grid.cells()[1]->displayedText(), "b-green.jpg");
  // A strip 14 points high that starts 6 points below the thumbnail, as wide as the cell. The
  // search runs along its middle line for the dark grey of the letters.
  const Rect name = grid.cells()[0]->convertToWindow(
      Rect{0, grid.cells()[0]->thumbnailRect().height + 6, grid.cells()[0]->frame().width, 14});
  EXPECT_TRUE(screen.find({51, 51, 51}, Point{name.x, name.y + name.height / 2},
                          Point{name.x + name.width, name.y + name.height / 2}, 60))
      << "the name is written under the thumbnail";

  testsupport::tapKit(green);
  ASSERT_TRUE(picked.has_value());
  EXPECT_EQ(picked->image.width, 60u) << "the whole picture, not the thumbnail";
  EXPECT_EQ(picked->image.height, 40u);
  EXPECT_EQ(picked->orientation, ImageOrientation::Up);
  EXPECT_EQ(cancels, 0);

  ASSERT_NE(picker->cancelButton(), nullptr);
  // A pick does not close the chooser by itself: its cancel button is still there and still
  // reports to the delegate.
  testsupport::tapKit(*picker->cancelButton());
  EXPECT_EQ(cancels, 1);
}

TEST_F(PresentedChooser, MorePicturesThanShowScrollAndAnEmptyFolderSaysSo) {
  testsupport::ScratchFolder many{"shell-many-pictures"};
  // Writes p10 to p33, 24 files. Two-digit numbers keep the order by name the same as the order by
  // number, and z-last.png sorts behind them as the 25th cell.
  for (int i = 10; i < 34; ++i) many.write("p" + std::to_string(i) + ".png", pngOf(8, 8, kRed));
  many.write("z-last.png", pngOf(8, 8, kBlue));
  testsupport::ScopedEnv chosen(kPicturesFolderVariable, many.path().c_str());
  auto picker = present();
  PictureGridView& grid = gridOf(*picker);
  ASSERT_EQ(grid.cells().size(), 25u);
  ASSERT_TRUE(grid.canScrollContent());
  const PictureCell& last = *grid.cells().back();
  EXPECT_GT(last.frameInWindow().y, 480) << "out of sight at first";
  const Point middle{160, 240};
  // Twenty notches are meant to be more than the grid needs; the content stops at its end, with
  // the last row in sight.
  for (int turn = 0; turn < 20; ++turn) TouchRouter::shared().scrollWheel(middle, 0, 1);
  // The pixels date from the last drawing, so the scrolled grid must be drawn again, and the
  // cell's place is asked for only afterwards.
  screen.present({0, 0, 0});
  const Point blue = thumbnailMiddle(last);
  ASSERT_LT(blue.y, 480);
  EXPECT_TRUE(testsupport::colourNear(screen.at(blue.x, blue.y), kBlue, 12));
  // The first chooser has to leave before the same host presents the second.
  host->dismissViewController(false);

  testsupport::ScratchFolder none{"shell-no-pictures"};
  testsupport::ScopedEnv empty(kPicturesFolderVariable, none.path().c_str());
  auto bare = present();
  EXPECT_TRUE(gridOf(*bare).cells().empty());
  bool said = false;
  // The message has the folder's path on its second line, so the whole text is compared, and one
  // matching subview is enough.
  for (const auto& view : gridOf(*bare).subviews()) said |= view->displayedText() == "没有可选的图片\n" + none.path();
  EXPECT_TRUE(said) << "the page says there is nothing to pick, and where it looked";
}

}  // namespace
