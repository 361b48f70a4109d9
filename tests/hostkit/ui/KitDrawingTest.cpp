// What the kit draws, read from the compositor's picture: a few colours and
// boxes at known places.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostkit/app/Clock.h"
#include "hostkit/app/RunLoop.h"
#include "hostkit/media/JpegWriter.h"
#include "hostkit/media/PngWriter.h"
#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/Compositor.h"
#include "hostkit/ui/text/AttributedLabel.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/ViewController.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/ScratchFolder.h"
#include "tests/support/hostkit/SteppedClock.h"

using namespace hostkit;

namespace testsupport {
namespace {

// Straight (not premultiplied) colour of a picture pixel, alpha last.
using Straight = std::array<int, 4>;

// Where ink lies in a picture: the box of pixels that are not transparent.
struct InkBox {
  // Starting values beyond any picture let the first ink pixel set all four sides, and a right of
  // -1 means no ink. The sides are inclusive, so the width is right - left + 1.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};

// Gives each test its own visible window and turns the compositor's premultiplied picture into
// plain colours and ink boxes. Tests add views, call draw() once, and compare pixels, where one
// pixel is one point.
class KitDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window_->makeKeyAndVisible();
  }
  void TearDown() override { window_.reset(); }

  // The kit at the default screen's size (one pixel a point).
  const OverlayImage& draw() {
    // The compositor returns null when there is nothing to show. The empty image stands in for it,
    // and at() and ink() read it as clear everywhere.
    const OverlayImage* image = Compositor::shared().overlay(320, 480);
    static const OverlayImage nothing;
    return image ? *image : nothing;
  }
  // Pixels are packed with alpha in the top byte, then red, green and blue. A place outside the
  // picture reads as clear, so callers need no bounds checks.
  static Straight at(const OverlayImage& image, int x, int y) {
    if (!image.pixels || x < 0 || y < 0 || x >= image.width || y >= image.height) return {0, 0, 0, 0};
    const std::uint32_t p = image.pixels[static_cast<size_t>(y) * image.width + x];
    const int a = p >> 24;
    // Undoes the premultiplying with rounding. Green at half alpha is stored as 128, and (128 *
    // 255 + 64) / 128 gives 255 again. Zero alpha is handled first to avoid dividing by it, and
    // the cap covers a channel that was rounded above its alpha.
    auto straight = [a](int c) { return a == 0 ? 0 : std::min(255, (c * 255 + a / 2) / a); };
    return {straight((p >> 16) & 255), straight((p >> 8) & 255), straight(p & 255), a};
  }
  // Any alpha above zero counts, so faint antialiased edges widen the box. Tests comparing it with
  // exact geometry allow for that.
  static InkBox ink(const OverlayImage& image, const Rect& within) {
    InkBox box;
    for (int y = static_cast<int>(within.y); y < within.y + within.height; ++y)
      for (int x = static_cast<int>(within.x); x < within.x + within.width; ++x)
        if (at(image, x, y)[3] > 0) {
          box.left = std::min(box.left, x);
          box.top = std::min(box.top, y);
          box.right = std::max(box.right, x);
          box.bottom = std::max(box.bottom, y);
        }
    return box;
  }
  template <typename T>
  std::shared_ptr<T> add(const Rect& frame, View* parent = nullptr) {
    // The parent keeps the view alive, so callers may drop the returned pointer, as the chained
    // calls below do.
    auto view = std::make_shared<T>(frame);
    (parent ? parent : window_.get())->addSubview(view);
    return view;
  }

  std::shared_ptr<Window> window_;
};

constexpr Color kRedColor{1, 0, 0, 1};
constexpr Color kGreenColor{0, 1, 0, 1};
constexpr Straight kRed{255, 0, 0, 255};
constexpr Straight kGreen{0, 255, 0, 255};
constexpr Straight kClear{0, 0, 0, 0};

TEST_F(KitDrawingTest, BaseViewsDrawBackgroundsCornersClippingTransformsAndSubtreeAlpha) {
  add<View>(Rect{10, 10, 40, 40})->setBackgroundColor(kRedColor);
  auto hidden = add<View>(Rect{60, 10, 40, 40});
  hidden->setBackgroundColor(kGreenColor);
  hidden->setHidden(true);
  auto rounded = add<View>(Rect{110, 10, 40, 40});
  rounded->setBackgroundColor(kRedColor);
  rounded->setCornerRadius(15);
  auto clipping = add<View>(Rect{160, 10, 40, 40});
  clipping->setClipsToBounds(true);
  // In window terms this child spans x 180 to 240 and y 30 to 90, while its parent ends at 200 and
  // 50. So (185, 45) shows and (205, 45) is cut off.
  add<View>(Rect{20, 20, 60, 60}, clipping.get())->setBackgroundColor(kGreenColor);
  auto turned = add<View>(Rect{230, 20, 20, 20});
  turned->setBackgroundColor(kRedColor);
  // Doubling 20 points about the centre (240, 30) covers x 220 to 260 and y 10 to 50, which puts
  // (222, 12) inside and (218, 30) just outside.
  turned->setTransform(Transform::scale(2, 2));
  auto faded = add<View>(Rect{10, 100, 40, 40});
  // The parent has no colour of its own, so the half alpha read at (30, 120) can only come from
  // its effect on the child.
  faded->setAlpha(0.5);
  add<View>(Rect{0, 0, 40, 40}, faded.get())->setBackgroundColor(kGreenColor);
  add<View>(Rect{60, 100, 40, 40})->setBackgroundColor(Color{0, 0, 1, 0.5});

  const OverlayImage& image = draw();
  EXPECT_EQ(at(image, 10, 10), kRed);
  EXPECT_EQ(at(image, 49, 49), kRed);
  EXPECT_EQ(at(image, 50, 30), kClear);
  EXPECT_EQ(at(image, 80, 30), kClear) << "hidden";
  EXPECT_EQ(at(image, 111, 11), kClear) << "rounded corner";
  EXPECT_EQ(at(image, 130, 30), kRed);
  EXPECT_EQ(at(image, 185, 45), kGreen) << "child inside the clipping parent";
  EXPECT_EQ(at(image, 205, 45), kClear) << "child cut at the parent's edge";
  EXPECT_EQ(at(image, 222, 12), kRed) << "scaled about its centre";
  EXPECT_EQ(at(image, 218, 30), kClear);
  EXPECT_NEAR(at(image, 30, 120)[3], 128, 2) << "subtree alpha";
  EXPECT_EQ(at(image, 30, 120)[1], 255);
  EXPECT_NEAR(at(image, 80, 120)[3], 128, 2) << "background alpha";
}

TEST_F(KitDrawingTest, NothingShownMeansNoPictureAndAnUnchangedKitIsNotDrawnAgain) {
  EXPECT_EQ(Compositor::shared().overlay(320, 480), nullptr) << "an empty window draws nothing";
  auto view = add<View>(Rect{0, 0, 10, 10});
  view->setBackgroundColor(kRedColor);
  ASSERT_NE(Compositor::shared().overlay(320, 480), nullptr);
  // Taken after the first drawing, so the later counts show exactly which calls drew anew.
  const auto drawn = Compositor::shared().drawCount();
  Compositor::shared().overlay(320, 480);
  EXPECT_EQ(Compositor::shared().drawCount(), drawn) << "unchanged";
  view->setBackgroundColor(kGreenColor);
  EXPECT_EQ(at(draw(), 5, 5), kGreen);
  EXPECT_EQ(Compositor::shared().drawCount(), drawn + 1);
  view->setHidden(true);
  EXPECT_EQ(Compositor::shared().overlay(320, 480), nullptr);
}

TEST_F(KitDrawingTest, ThePictureSpansTheScreenAtTheFramesPixelSizeAndOrientation) {
  add<View>(Rect{10, 20, 50, 40})->setBackgroundColor(kRedColor);
  // The same view is drawn in a portrait and a landscape frame, both at two pixels a point. The
  // box {10, 20, 50, 40} then covers pixels 20 to 120 across and 40 to 120 down in either.
  for (const auto& size : {std::pair{640, 960}, std::pair{960, 640}}) {
    SCOPED_TRACE(size.first);
    const OverlayImage* image = Compositor::shared().overlay(size.first, size.second);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(at(*image, 20, 40), kRed);
    EXPECT_EQ(at(*image, 119, 119), kRed);
    EXPECT_EQ(at(*image, 121, 100), kClear);
    EXPECT_EQ(at(*image, 19, 50), kClear);
    EXPECT_EQ(image->left, 20);
    EXPECT_EQ(image->top, 40);
    // Unlike InkBox, the picture's right and bottom lie one past the last used pixel: 119 is red
    // and 120 is reported.
    EXPECT_EQ(image->right, 120);
    EXPECT_EQ(image->bottom, 120) << "only the used part is laid over the frame";
  }
}

TEST_F(KitDrawingTest, WindowsDrawInLevelOrderEvenWhenALevelChangesWhileShown) {
  auto front = std::make_shared<Window>(Rect{0, 0, 320, 480});
  front->setWindowLevel(1);
  front->makeKeyAndVisible();
  // Added to the fixture's window, which is below front, so the green square in the same place
  // hides this one.
  add<View>(Rect{0, 0, 20, 20})->setBackgroundColor(kRedColor);
  auto green = std::make_shared<View>(Rect{0, 0, 20, 20});
  green->setBackgroundColor(kGreenColor);
  front->addSubview(green);
  EXPECT_EQ(at(draw(), 5, 5), kGreen);
  // Only the level changes here and neither window is shown again, so the order has to follow the
  // level itself.
  window_->setWindowLevel(2);
  EXPECT_EQ(at(draw(), 5, 5), kRed);
  window_->setWindowLevel(0);
}

TEST_F(KitDrawingTest, RunningAnimationsAndTransitionsRedrawEveryFrameUntilTheyEnd) {
  // Time stands still unless the test advances it, which makes the halfway values exact rather
  // than dependent on the machine's speed.
  SteppedClock clock;
  auto view = add<View>(Rect{0, 0, 20, 20});
  view->setBackgroundColor(kRedColor);
  Animation::animate(
      1.0, [&] { view->setAlpha(0); }, {}, AnimationCurve::Linear);
  EXPECT_EQ(at(draw(), 5, 5)[3], 255) << "the fade starts from opaque";
  const auto drawn = Compositor::shared().drawCount();
  Clock::shared().advance(0.5);
  EXPECT_NEAR(at(draw(), 5, 5)[3], 128, 3) << "half way";
  Clock::shared().advance(0.5);
  EXPECT_EQ(Compositor::shared().overlay(320, 480), nullptr) << "faded out";
  // One drawing halfway and one at the end. The last found nothing visible but still counts as a
  // drawing.
  EXPECT_EQ(Compositor::shared().drawCount(), drawn + 2);
  Compositor::shared().overlay(320, 480);
  EXPECT_EQ(Compositor::shared().drawCount(), drawn + 2) << "nothing runs any more";

  view->setAlpha(1);
  // The view is 20 wide and starts its own width to the right. Halfway it covers 10 to 30, so x =
  // 15 is red while x = 5 is still clear.
  view->addTransition("slide", Transition{"push", "fromRight", 1.0, "linear"});
  EXPECT_EQ(at(draw(), 5, 5), kClear) << "still off to the right";
  Clock::shared().advance(0.5);
  EXPECT_EQ(at(draw(), 15, 5), kRed) << "half way in";
  EXPECT_EQ(at(draw(), 5, 5), kClear);
  Clock::shared().advance(0.5);
  EXPECT_EQ(at(draw(), 5, 5), kRed);
}

TEST_F(KitDrawingTest, APushedViewMovesInByTheTimingItsTransitionNames) {
  // The share of the way in shown a quarter and three quarters through; eased at both ends:
  // (1 - cos(pi t)) / 2, eased in: 1 - cos(pi t / 2), eased out: sin(pi t / 2).
  const struct {
    // Names are matched exactly, including their case: the empty name and "EaseIn" both give the
    // linear shares.
    const char* timing;
    double shownAtAQuarter, shownAtThreeQuarters;
  } cases[] = {
      {"linear", 0.25, 0.75},
      {"", 0.25, 0.75},
      {"easeInEaseOut", 0.1464, 0.8536},
      {"easeIn", 0.0761, 0.6173},
      {"easeOut", 0.3827, 0.9239},
      {"EaseIn", 0.25, 0.75},
  };
  SteppedClock clock;
  auto view = add<View>(Rect{0, 0, 100, 20});
  view->setBackgroundColor(kRedColor);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timing);
    view->addTransition("slide", Transition{"push", "fromRight", 1.0, c.timing});
    Clock::shared().advance(0.25);
    // The view starts 100 points to the right, so its left edge is at 100 * (1 - share). With
    // "easeIn" a quarter through, that is 100 * (1 - 0.0761) = 92.4.
    EXPECT_NEAR(ink(draw(), Rect{0, 0, 320, 20}).left, 100 * (1 - c.shownAtAQuarter), 1);
    Clock::shared().advance(0.5);
    EXPECT_NEAR(ink(draw(), Rect{0, 0, 320, 20}).left, 100 * (1 - c.shownAtThreeQuarters), 1);
    // Finishes this transition, so the next case, which uses the same key, does not start on top
    // of one still running.
    Clock::shared().advance(0.25);
  }
}

TEST_F(KitDrawingTest, ADismissedModalSlidesDownOutOfViewFromWhereItStands) {
  // Where the modal's top edge is drawn when the dismissal starts: in place,
  // or halfway up after half its presentation (eased at both ends).
  const struct {
    const char* name;
    // Presenting takes 0.3 seconds, so 0.5 is past its end and 0.15 is exactly halfway, where the
    // top edge is at 240 of 480.
    double presentedFor;
    int topAtStart;
  } cases[] = {{"presented", 0.5, 0}, {"dismissed within its presentation", 0.15, 240}};
  auto eased = [](double t) { return (1 - std::cos(M_PI * t)) / 2; };
  SteppedClock clock;
  // The base view has no colour, so all the ink measured below belongs to the modal.
  auto base = std::make_shared<ViewController>();
  base->view()->setFrame(Rect{0, 0, 320, 480});
  window_->addSubview(base->view());
  auto modal = std::make_shared<ViewController>();
  modal->view()->setBackgroundColor(kRedColor);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    base->presentViewController(modal, true);
    Clock::shared().advance(c.presentedFor);
    base->dismissViewController(true);
    EXPECT_NEAR(ink(draw(), Rect{0, 0, 320, 480}).top, c.topAtStart, 1) << "still drawn where it stood";
    // A quarter of the 0.3 second dismissal. The eased share is 0.146, so the top is near 70 when
    // starting from 0 and near 275 when starting from 240: the slide covers only the way that is
    // left.
    Clock::shared().advance(0.075);
    EXPECT_NEAR(ink(draw(), Rect{0, 0, 320, 480}).top, c.topAtStart + (480 - c.topAtStart) * eased(0.25), 1);
    EXPECT_EQ(ink(draw(), Rect{0, 0, 320, 480}).bottom, 479) << "down to the bottom edge";
    // The modal is still drawn over this point, so a hit test going by what is seen would find it.
    EXPECT_FALSE(modal->view()->contains(window_->hitTest(Point{160, 400}))) << "a leaving modal takes no finger";
    // Brings the dismissal to 0.225 seconds, three quarters through.
    Clock::shared().advance(0.15);
    EXPECT_NEAR(ink(draw(), Rect{0, 0, 320, 480}).top, c.topAtStart + (480 - c.topAtStart) * eased(0.75), 1);
    // Six refreshes add 0.1 seconds, enough to pass the end at 0.3. They go through the run loop
    // so that the end of the dismissal is carried out as well as drawn.
    RunLoop::main().stepRefreshes(6);
    EXPECT_TRUE(ink(draw(), Rect{0, 0, 320, 480}).empty());
    // The same modal is presented again in the next case, so it must be detached by now.
    EXPECT_EQ(modal->view()->superview(), nullptr);
  }
}

TEST_F(KitDrawingTest, ImageViewsDrawPngAndJpegFilesByContentMode) {
  ScratchFolder folder("kit-images");
  // 20 x 10: red on the left half, green on the right.
  std::vector<std::uint8_t> halves(20 * 10 * 4);
  for (int i = 0; i < 20 * 10; ++i) {
    // i % 20 is the column: columns 0 to 9 set the red channel and 10 to 19 the green. The vector
    // starts as zeros, so only the colour and alpha need writing.
    halves[i * 4 + (i % 20 < 10 ? 0 : 1)] = 255;
    halves[i * 4 + 3] = 255;
  }
  const std::string png = folder.path("halves.png");
  ASSERT_TRUE(writePng(png, PngPixels{20, 10, 4, halves.data()}));
  std::vector<std::uint8_t> blue(8 * 8 * 3);
  // Three bytes a pixel, so starting at 2 and stepping by 3 fills the blue channel alone.
  for (size_t i = 2; i < blue.size(); i += 3) blue[i] = 255;
  std::vector<std::uint8_t> jpeg;
  ASSERT_TRUE(encodeJpeg(blue.data(), 8, 8, 95, jpeg));
  const std::string jpg = folder.write("blue.jpg", std::string(jpeg.begin(), jpeg.end()));

  // The picture is 20 x 10 in a 40 x 40 frame. Aspect fit scales it to 40 x 20 and leaves bands
  // above and below; aspect fill scales it to 80 x 40 and cuts both sides, keeping the colours'
  // border in the middle. Center and TopLeft do not scale, so Center covers x 160 to 180 and y 15
  // to 25. A clear point of -1 means the picture fills the frame.
  const struct {
    ContentMode mode;
    Rect frame;
    Point red, green, clear;
  } cases[] = {
      {ContentMode::ScaleToFill, {0, 0, 40, 40}, {3, 35}, {37, 5}, {-1, -1}},
      {ContentMode::ScaleAspectFit, {50, 0, 40, 40}, {53, 20}, {87, 20}, {70, 5}},
      {ContentMode::ScaleAspectFill, {100, 0, 40, 40}, {101, 20}, {139, 20}, {-1, -1}},
      {ContentMode::Center, {150, 0, 40, 40}, {161, 20}, {179, 20}, {150, 5}},
      {ContentMode::TopLeft, {200, 0, 40, 40}, {201, 1}, {219, 1}, {225, 1}},
  };
  for (const auto& c : cases) {
    auto view = add<ImageView>(c.frame);
    view->setImage(png);
    view->setContentMode(c.mode);
  }
  add<ImageView>(Rect{0, 100, 16, 16})->setImage(jpg);
  add<ImageView>(Rect{50, 100, 16, 16})->setImage(folder.path("missing.png"));
  const OverlayImage& image = draw();
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    EXPECT_EQ(at(image, c.red.x, c.red.y), kRed);
    EXPECT_EQ(at(image, c.green.x, c.green.y), kGreen);
    if (c.clear.x >= 0) {
      EXPECT_EQ(at(image, c.clear.x, c.clear.y), kClear);
    }
  }
  // JPEG loses detail, so the colour is held to a range instead of an exact value.
  const Straight jpegPixel = at(image, 8, 108);
  EXPECT_GT(jpegPixel[2], 240);
  EXPECT_LT(jpegPixel[0], 16);
  EXPECT_TRUE(ink(image, Rect{50, 100, 16, 16}).empty()) << "a missing file draws nothing";
}

TEST_F(KitDrawingTest, LabelsDrawTheirTextWhereAndAsTheirStateSays) {
  // Clears any metric set earlier, so that measuring follows the drawn text, which the comparison
  // with Canvas below depends on.
  TextMeasure::setMetric(nullptr);
  const Rect left{10, 10, 200, 30}, right{10, 50, 200, 30}, chinese{10, 90, 200, 30};
  auto a = add<Label>(left);
  a->setText("Simulator");
  a->setTextColor(kRedColor);
  auto b = add<Label>(right);
  b->setText("Simulator");
  b->setAlignment(TextAlignment::Right);
  auto c = add<Label>(chinese);
  c->setText("用户名:");
  c->setFont(Font::boldSystem(20));
  auto two = add<Label>(Rect{10, 130, 60, 80});
  two->setText("one two three four five six");
  two->setNumberOfLines(2);
  auto all = add<Label>(Rect{110, 130, 60, 200});
  all->setText("one two three four five six");
  all->setNumberOfLines(0);

  const OverlayImage& image = draw();
  const InkBox inkA = ink(image, left), inkB = ink(image, right), inkC = ink(image, chinese);
  ASSERT_FALSE(inkA.empty());
  ASSERT_FALSE(inkB.empty());
  ASSERT_FALSE(inkC.empty()) << "Chinese text draws";
  EXPECT_LT(inkA.left, 14);
  EXPECT_GT(inkB.right, 200) << "right aligned";
  EXPECT_GT(inkB.left, 100);
  // The middle of the ink may fall between two strokes, so a clear pixel is accepted too.
  const Straight red = at(image, (inkA.left + inkA.right) / 2, (inkA.top + inkA.bottom) / 2);
  EXPECT_TRUE(red[3] == 0 || (red[0] > 200 && red[1] < 60)) << "drawn in the text colour";
  // Vertically centred: as much room above the ink as below, give or take
  // the font's descent.
  EXPECT_NEAR(inkA.top - left.y, left.y + left.height - inkA.bottom, 8);

  const Size measured = Canvas::measureText("Simulator", TextStyle{}, Size{200, 30});
  // The first + 1 turns inclusive sides into a width, and the second allows for edges that fall
  // partway into a pixel.
  EXPECT_LE(inkA.right - inkA.left + 1, measured.width + 1) << "measured as drawn";
  EXPECT_EQ(TextMeasure::measure("Simulator", Font(), Size{200, 30}).width, measured.width);

  const InkBox twoLines = ink(image, Rect{10, 130, 60, 80}), allLines = ink(image, Rect{110, 130, 60, 200});
  const double line = Canvas::measureText("one", TextStyle{}, Size{60, 100}).height;
  // Ink does not fill its lines from top to bottom, hence the tolerance of half a line plus 2. The
  // same words without a line limit must run past three lines, which shows that the limit of 2 did
  // the cutting.
  EXPECT_NEAR(twoLines.bottom - twoLines.top, 2 * line, line / 2 + 2);
  EXPECT_GT(allLines.bottom - allLines.top, 3 * line);
}

TEST_F(KitDrawingTest, AttributedLabelsDrawTheirRunsAndIndents) {
  AttributedString text("plain red", Font::system(20), Color{0, 0, 1, 1});
  // Only the colour changes; the empty font argument leaves the run in its 20 point font. The blue
  // count below shows that the rest of the text kept its colour.
  text.addAttributes(*text.rangeOf("red"), std::nullopt, kRedColor);
  auto label = add<AttributedLabel>(Rect{10, 10, 300, 40});
  label->setAttributedText(text);
  AttributedString indented("indented", Font::system(20), Color{0, 0, 0, 1});
  ParagraphStyle style;
  style.firstLineHeadIndent = 50;
  style.headIndent = 50;
  indented.setParagraphStyle(style);
  add<AttributedLabel>(Rect{10, 60, 300, 40})->setAttributedText(indented);

  const OverlayImage& image = draw();
  int reds = 0, blues = 0;
  for (int y = 10; y < 50; ++y)
    for (int x = 10; x < 310; ++x) {
      const Straight p = at(image, x, y);
      // The high thresholds skip antialiased edges, so just solid stroke pixels are counted.
      if (p[3] > 200 && p[0] > 200 && p[2] < 60) ++reds;
      if (p[3] > 200 && p[2] > 200 && p[0] < 60) ++blues;
    }
  EXPECT_GT(reds, 10);
  EXPECT_GT(blues, 10);
  const InkBox indent = ink(image, Rect{10, 60, 300, 40});
  ASSERT_FALSE(indent.empty());
  // The frame starts at 10 and the first line is indented by 50, so ink starts at 60 at the
  // earliest. The few points above that allow for the blank space before the first letter.
  EXPECT_GE(indent.left, 60);
  EXPECT_LT(indent.left, 66);
}

// A word too long for its line breaks between two of its characters with no
// hyphen drawn at the break: the first line's ink ends where the same
// characters drawn alone end.
TEST_F(KitDrawingTest, WordsBrokenAcrossLinesGetNoHyphen) {
  TextMeasure::setMetric(nullptr);
  const std::string address = "old.account@example.com", firstLine = "old.account@exam";
  TextStyle style;
  style.font = Font::system(17);
  // The bounds are far larger than the text, so it is measured on one line.
  auto sizeOf = [&](const std::string& text) { return Canvas::measureText(text, style, Size{1e6, 1e6}); };
  // Room for the first line's characters and not for the next one.
  const double room = (sizeOf(firstLine).width + sizeOf(firstLine + "p").width) / 2;
  const double line = sizeOf("o").height;
  struct Case {
    const char* what;
    LineBreak mode;
    bool attributed;
  };
  const Case cases[] = {
      {"a label wrapping by word", LineBreak::ByWord, false},
      {"a label wrapping by character", LineBreak::ByCharacter, false},
      {"a label truncating its tail", LineBreak::TruncateTail, false},
      {"an attributed label with a run", LineBreak::ByWord, true},
  };
  // Shows a text the way the case asks. Both texts passed in contain "account", which rangeOf must
  // find because its result is used unchecked.
  auto show = [&](const Case& c, const Rect& frame, const std::string& text) {
    if (c.attributed) {
      AttributedString attributed(text, style.font, style.color);
      attributed.addAttributes(*attributed.rangeOf("account"), std::nullopt, kRedColor);
      add<AttributedLabel>(frame)->setAttributedText(attributed);
      return;
    }
    auto label = add<Label>(frame);
    label->setFont(style.font);
    label->setNumberOfLines(0);
    label->setLineBreakMode(c.mode);
    label->setText(text);
  };
  // Each case: the wrapped text, and below it its first line's characters alone.
  auto topOf = [&](size_t i) { return 10 + i * (3 * line + 20); };
  auto aloneTop = [&](size_t i) { return topOf(i) + 2 * line + 10; };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Two lines hold the whole address, so the truncating case has nothing to cut and must break
    // like the others.
    show(cases[i], Rect{10, topOf(i), room, 2 * line}, address);
    show(cases[i], Rect{10, aloneTop(i), 300, line}, firstLine);
  }

  const OverlayImage& image = draw();
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Only the strip of the first line is read, across the full screen width, so a hyphen drawn
    // beyond the label's edge would be found too.
    const InkBox wrapped = ink(image, Rect{0, topOf(i), 320, line});
    const InkBox alone = ink(image, Rect{0, aloneTop(i), 320, line});
    ASSERT_FALSE(wrapped.empty() || alone.empty()) << cases[i].what;
    EXPECT_FALSE(ink(image, Rect{0, topOf(i) + line, 320, line}).empty()) << cases[i].what << ": a second line";
    // Both texts start at the same x, so equal left sides make the right sides comparable pixel
    // for pixel.
    EXPECT_EQ(wrapped.left, alone.left) << cases[i].what;
    EXPECT_EQ(wrapped.right, alone.right) << cases[i].what << ": no hyphen after the first line";
  }
}

}  // namespace
}  // namespace testsupport
