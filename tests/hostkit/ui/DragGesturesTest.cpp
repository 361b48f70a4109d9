// A finger's drag drives swipe and pan recognisers as a phone's does: a pan
// past a tap's slop follows the finger until it is lifted, a quick stroke
// mostly along a direction is a swipe; taps still tap, and whichever of the
// recognisers and a scrolling view is nearer the finger has the drag. The
// test driver's drag recognises the same way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/containers/ScrollView.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/TouchRouter.h"
#include "hostkit/ui/input/UiDriver.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/Window.h"
#include "tests/support/hostkit/KitFrame.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

using namespace hostkit;
using State = GestureRecognizer::State;

// A plain view that counts what its touches come to.
class DragPad : public View {
 public:
  using View::View;
  // Counts a touch that ended as a tap; together with `cancels` this shows whether the view kept
  // the finger or a recogniser took it away.
  void tapped() override { ++taps; }
  void touchesCancelled(const Touches&) override { ++cancels; }
  int taps = 0;
  int cancels = 0;
};

// Copied at the moment of firing, since the same recogniser goes on to other states and
// translations as the drag continues.
struct SeenGesture {
  State state;
  Point translation;
};

// Gives each test a window with one pad on a stepped clock. Touches find their view through the
// window, so it has to be visible before a drag starts.
class FingerDrags : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    pad = std::make_shared<DragPad>(Rect{0, 0, 320, 240});
    window->addSubview(pad);
  }
  // Hidden explicitly, so that touches in a later test cannot land on this window.
  void TearDown() override { window->setHidden(true); }

  // A recogniser on `view` noting what it is fired with into `seen`.
  static std::shared_ptr<GestureRecognizer> addPan(View& view, std::vector<SeenGesture>& seen) {
    // The handler keeps a reference to `seen`, so the vector must live for as long as drags can
    // reach the view.
    auto pan = GestureRecognizer::pan([&seen](GestureRecognizer& g) { seen.push_back({g.state(), g.translation()}); });
    view.addGestureRecognizer(pan);
    return pan;
  }
  // The direction is a set of bits: kLeft | kRight makes a single recogniser that takes strokes
  // either way.
  static void addSwipe(View& view, unsigned direction, int& count) {
    view.addGestureRecognizer(GestureRecognizer::swipe(direction, [&count](GestureRecognizer&) { ++count; }));
  }
  static void expectSeen(const std::vector<SeenGesture>& seen, const std::vector<SeenGesture>& want) {
    // Stops this helper on a length mismatch, before the loop could index past the end of `seen`.
    ASSERT_EQ(seen.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(seen[i].state, want[i].state) << i;
      EXPECT_DOUBLE_EQ(seen[i].translation.x, want[i].translation.x) << i;
      EXPECT_DOUBLE_EQ(seen[i].translation.y, want[i].translation.y) << i;
    }
  }

  // Declared first, so it is in place before the window and pad are built and outlives them.
  testsupport::SteppedClock clock;
  std::shared_ptr<Window> window;
  std::shared_ptr<DragPad> pad;
};

TEST_F(FingerDrags, AQuickStrokeMostlyAlongADirectionIsASwipeThatWay) {
  struct Case {
    const char* what;
    Point from, to;
    double seconds;
    int left, right;
  };
  // Each failing row breaks one condition. "slow" covers 150 points but takes 0.8 s; "short" is
  // fast, 35 points in 0.1 s, but does not go far enough; "slanting" goes 80 across and 60 down,
  // too far off the line, while 120 across with 30 down still passes; "upward" has no recogniser
  // for its direction.
  const Case cases[] = {
      {"quick to the left", {250, 100}, {150, 100}, 0.2, 1, 0},
      {"quick to the right, a little astray", {50, 100}, {170, 130}, 0.3, 0, 1},
      {"slow", {250, 100}, {100, 100}, 0.8, 0, 0},
      {"short", {250, 100}, {215, 100}, 0.1, 0, 0},
      {"slanting", {250, 50}, {170, 110}, 0.2, 0, 0},
      {"upward", {150, 220}, {150, 60}, 0.2, 0, 0},
  };
  // Declared outside the loop because the recognisers refer to them throughout the test; the loop
  // resets them between strokes.
  int left = 0, right = 0;
  addSwipe(*pad, GestureRecognizer::kLeft, left);
  addSwipe(*pad, GestureRecognizer::kRight, right);
  for (const Case& c : cases) {
    left = right = 0;
    pad->taps = pad->cancels = 0;
    testsupport::dragKit(c.from, c.to, c.seconds);
    EXPECT_EQ(left, c.left) << c.what;
    EXPECT_EQ(right, c.right) << c.what;
    const bool swiped = c.left + c.right > 0;
    EXPECT_EQ(pad->cancels, swiped ? 1 : 0) << c.what << ": a swipe takes the finger from the view";
    if (swiped) {
      EXPECT_EQ(pad->taps, 0) << c.what;
    }
  }
}

TEST_F(FingerDrags, APanBeginsPastATapsSlopFollowsTheFingerInItsViewsPointsAndEndsOnTheLift) {
  // The pan is on the pad, the finger goes down on a view inside it; the pad
  // is drawn twice its size, so its points are half the screen's.
  std::vector<SeenGesture> seen;
  addPan(*pad, seen);
  auto inner = std::make_shared<DragPad>(Rect{100, 100, 100, 100});
  pad->addSubview(inner);
  // The pad grows about its centre, (160, 120), so that screen point stays where it was and still
  // falls on `inner`.
  pad->setTransform(Transform::scale(2, 2));
  TouchDriver finger(TouchRouter::shared());
  finger.began({{1, 160, 120}});
  // Six points across and six down is about 8.5 from the start, still within the slop, so the pan
  // stays silent and `inner` keeps the finger.
  finger.moved({{1, 166, 126}});
  EXPECT_TRUE(seen.empty()) << "a finger's jitter pans nothing";
  EXPECT_EQ(inner->cancels, 0);
  // Translation is counted from where the finger went down, with the slop included, and in the
  // pad's own points: 40 down on the screen gives 20. The next move, 20 left and 80 down in all,
  // gives -10 and 40.
  finger.moved({{1, 160, 160}});
  finger.moved({{1, 140, 200}});
  finger.ended({{1, 140, 200}});
  expectSeen(seen, {{State::Began, {0, 20}}, {State::Changed, {-10, 40}}, {State::Ended, {-10, 40}}});
  EXPECT_EQ(inner->cancels, 1) << "the pan took the finger from the view it went down on";
  EXPECT_EQ(inner->taps, 0);

  seen.clear();
  finger.began({{1, 160, 120}});
  finger.moved({{1, 160, 60}});
  finger.cancelled({{1, 160, 60}});
  // The same recogniser starts afresh on a second drag, 60 up giving -30. A cancelled pan reports
  // a translation of zero rather than its last one, unlike an ended pan.
  expectSeen(seen, {{State::Began, {0, -30}}, {State::Cancelled, {0, 0}}});
}

TEST_F(FingerDrags, TapsStillTapAndADragFromAButtonIsThePans) {
  std::vector<SeenGesture> seen;
  addPan(*pad, seen);
  int swipes = 0, padTaps = 0, buttonTaps = 0;
  // This swipe accepts both directions, so the zero counts below do not come from dragging the
  // wrong way.
  addSwipe(*pad, GestureRecognizer::kLeft | GestureRecognizer::kRight, swipes);
  pad->addGestureRecognizer(GestureRecognizer::tap([&padTaps](GestureRecognizer&) { ++padTaps; }));
  auto button = std::make_shared<Button>(Rect{20, 20, 100, 40});
  button->addTarget([&buttonTaps](Button&) { ++buttonTaps; });
  pad->addSubview(button);

  testsupport::dragKit({200, 100}, {204, 103}, 0.1);
  // Lands on the button, which spans x 20 to 120 and y 20 to 60; the first touch at x 200 is
  // beside it. `padTaps` stays at 1, so a tap on the button is not also one for the pad around it.
  testsupport::dragKit({50, 40}, {53, 37}, 0.1);
  EXPECT_EQ(padTaps, 1);
  EXPECT_EQ(buttonTaps, 1);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(swipes, 0);

  // 150 points in 0.2 s is fast and straight enough for a swipe, so its absence below is down to
  // the pan, which has not been set to recognise simultaneously.
  testsupport::dragKit({50, 40}, {200, 40}, 0.2);
  EXPECT_EQ(buttonTaps, 1) << "the pan took the finger from the button";
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().state, State::Ended);
  EXPECT_EQ(swipes, 0) << "a pan of its own holds the drag: the quick stroke is no swipe";
  EXPECT_EQ(padTaps, 1);
}

TEST_F(FingerDrags, WhicheverOfTheRecognisersAndAScrollingViewIsNearerTheFingerHasTheDrag) {
  struct Case {
    const char* what;
    bool ownPan;        // a pan on the scroll view itself
    bool simultaneous;  // ... recognised simultaneously
    bool card;          // a view with a pan inside the scroll view, under the finger
    double offset;
    size_t ownSeen, cardSeen;
  };
  // `offset` is how far the content scrolled for a drag of 40 up: all of it, or nothing when the
  // card's pan is nearer. A pan that takes part fires four times over the drag, and one that gives
  // way not at all.
  const Case cases[] = {
      {"the scroll view is nearer than the pad's pan", false, false, false, 40, 0, 0},
      {"its own pan gives way to its scrolling", true, false, false, 40, 0, 0},
      {"its own pan recognised simultaneously runs beside it", true, true, false, 40, 4, 0},
      {"a pan inside it is nearer", false, false, true, 0, 0, 4},
  };
  // One pan on the pad listens through all the cases. Something nearer the finger has the drag in
  // each, so it must still be empty at the end.
  std::vector<SeenGesture> outer;
  addPan(*pad, outer);
  for (const Case& c : cases) {
    auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 200});
    scroll->setContentSize(Size{320, 1000});
    pad->addSubview(scroll);
    std::vector<SeenGesture> own, inner;
    if (c.ownPan) addPan(*scroll, own)->setRecognizesSimultaneously(c.simultaneous);
    if (c.card) {
      // Covers y 100 to 200 of the unscrolled content, so the finger going down at y 150 lands on
      // it.
      auto card = std::make_shared<View>(Rect{0, 100, 320, 100});
      addPan(*card, inner);
      scroll->addSubview(card);
    }
    testsupport::dragKit({100, 150}, {100, 110}, 0.3);
    EXPECT_EQ(scroll->contentOffset().y, c.offset) << c.what;
    EXPECT_EQ(own.size(), c.ownSeen) << c.what;
    EXPECT_EQ(inner.size(), c.cardSeen) << c.what;
    if (!inner.empty()) {
      EXPECT_DOUBLE_EQ(inner.back().translation.y, -40) << c.what;
    }
    // Removed before the next case adds its own scroll view, and before the vectors its pans write
    // to go out of scope.
    scroll->removeFromSuperview();
  }
  EXPECT_TRUE(outer.empty());
}

TEST_F(FingerDrags, TheDriversDragIsRecognisedAsAFingersIs) {
  std::vector<SeenGesture> seen;
  // Recognising simultaneously lets the pan and the swipe both fire for one stroke; otherwise the
  // pan would hold the drag and `left` would stay 0.
  addPan(*pad, seen)->setRecognizesSimultaneously(true);
  int left = 0;
  addSwipe(*pad, GestureRecognizer::kLeft, left);
  ASSERT_TRUE(UiDriver::drag(*pad, Point{-120, 8}, 0.2));
  EXPECT_EQ(left, 1);
  // The driver splits the drag into four even moves of -30 and 2. The first begins the pan, the
  // other three change it, and the lift repeats the full distance.
  expectSeen(seen, {{State::Began, {-30, 2}},
                    {State::Changed, {-60, 4}},
                    {State::Changed, {-90, 6}},
                    {State::Changed, {-120, 8}},
                    {State::Ended, {-120, 8}}});
  ASSERT_TRUE(UiDriver::drag(*pad, Point{-120, 8}, 0.9));
  EXPECT_EQ(left, 1) << "too slow for a swipe";
  pad->setHidden(true);
  seen.clear();
  // A hidden view cannot be dragged: the driver answers false and no touch reaches the pan.
  EXPECT_FALSE(UiDriver::drag(*pad, Point{-120, 0}, 0.2));
  EXPECT_TRUE(seen.empty());
}

}  // namespace
