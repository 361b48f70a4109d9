// Views that hold more than they show scroll: a finger dragged on them, or
// on a view inside them, moves their content instead of tapping; the mouse
// wheel moves the content under the pointer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hostkit/ui/containers/ScrollView.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/TouchRouter.h"
#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Controls.h"
#include "hostkit/ui/views/WebView.h"
#include "hostkit/ui/views/Window.h"

namespace {

using namespace hostkit;

class Scrolling : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
  }
  void TearDown() override { window->setHidden(true); }
  // One finger from `from` to `to` in steps, then lifted.
  static void drag(Point from, Point to, int steps = 4) {
    TouchDriver finger(TouchRouter::shared());
    finger.began({{1, from.x, from.y}});
    for (int i = 1; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      finger.moved({{1, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}});
    }
    finger.ended({{1, to.x, to.y}});
  }
  static std::string lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\n";
    return text + "last";
  }

  std::shared_ptr<Window> window;
};

TEST_F(Scrolling, ADragOnAButtonInAScrollViewScrollsItAndTapsNothing) {
  auto scroll = std::make_shared<ScrollView>(Rect{0, 0, 320, 200});
  scroll->setContentSize(Size{320, 1000});
  window->addSubview(scroll);
  auto button = std::make_shared<Button>(Rect{0, 0, 320, 100});
  int taps = 0;
  button->addTarget([&taps](Button&) { ++taps; });
  scroll->addSubview(button);

  drag({100, 80}, {100, 20});
  EXPECT_EQ(scroll->contentOffset().y, 60) << "the content follows the finger";
  EXPECT_EQ(taps, 0) << "a drag is no tap";
  drag({100, 30}, {103, 33});
  EXPECT_EQ(taps, 1) << "a finger that barely moves still taps";
  EXPECT_EQ(scroll->contentOffset().y, 60);
  drag({100, 190}, {100, -2000}, 10);
  EXPECT_EQ(scroll->contentOffset().y, 800) << "no further than the content's end";

  EXPECT_TRUE(TouchRouter::shared().scrollWheel(Point{50, 50}, 0, -100));
  EXPECT_EQ(scroll->contentOffset().y, 700);
  EXPECT_FALSE(TouchRouter::shared().scrollWheel(Point{50, 300}, 0, 40)) << "nothing scrolls there";

  scroll->setScrollEnabled(false);
  EXPECT_FALSE(TouchRouter::shared().scrollWheel(Point{50, 50}, 0, 40));
}

TEST_F(Scrolling, ATextOrPageLongerThanItsViewScrollsToItsEndAndAShortOneDoesNot) {
  auto text = std::make_shared<TextView>(Rect{0, 0, 200, 100});
  text->setEditable(false);
  text->setText(lines(3));
  window->addSubview(text);
  EXPECT_FALSE(TouchRouter::shared().scrollWheel(Point{50, 50}, 0, 40)) << "all of it shows";

  text->setText(lines(40));
  const double end = text->contentSize().height - 100;
  ASSERT_GT(end, 300);
  drag({50, 90}, {50, 10});
  EXPECT_EQ(text->contentOffsetY(), 80);
  EXPECT_TRUE(TouchRouter::shared().scrollWheel(Point{50, 50}, 0, 1e6));
  EXPECT_EQ(text->contentOffsetY(), end);

  auto page = std::make_shared<WebView>(Rect{0, 200, 200, 100});
  page->loadHTMLString("<p>" + lines(40) + "</p>", "");
  window->addSubview(page);
  EXPECT_TRUE(TouchRouter::shared().scrollWheel(Point{50, 250}, 0, 50));
  EXPECT_EQ(page->contentOffsetY(), 50);
  page->setScrollEnabled(false);
  EXPECT_FALSE(TouchRouter::shared().scrollWheel(Point{50, 250}, 0, 50));
}

TEST_F(Scrolling, EditingScrollsATextViewToKeepTheCaretInSight) {
  auto text = std::make_shared<TextView>(Rect{0, 0, 200, 100});
  text->setText(lines(40));
  window->addSubview(text);
  ASSERT_TRUE(text->becomeFirstResponder());
  const double end = text->contentSize().height - 100;
  EXPECT_EQ(text->contentOffsetY(), end) << "the caret starts at the end";
  text->setCaret(0);
  EXPECT_EQ(text->contentOffsetY(), 0) << "and takes the view back to the top";
  text->resignFirstResponder();
}

}  // namespace
