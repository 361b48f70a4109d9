// Drawing a view tree skips what a clipping ancestor cuts away.
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>
#include <vector>

#include "hostkit/ui/Canvas.h"
#include "hostkit/ui/containers/ScrollView.h"

namespace {

using namespace hostkit;

// A row of a long form that counts how often it is drawn.
class CountedRow : public View {
 public:
  CountedRow(const Rect& frame, int& draws) : View(frame), draws_(draws) {}
  void drawContent(Canvas&) const override { ++draws_; }

 private:
  int& draws_;
};

constexpr double kRowHeight = 44;

// A 320 x 440 scroll view holding `count` rows, all as subviews.
class LongForm {
 public:
  explicit LongForm(int count) : scroll(std::make_shared<ScrollView>(Rect{0, 0, 320, 440})) {
    for (int i = 0; i < count; ++i) {
      scroll->addSubview(std::make_shared<CountedRow>(Rect{0, i * kRowHeight, 320, kRowHeight}, draws));
    }
  }
  // Draws on a picture far taller than the form, so only its clip cuts.
  int drawnRows() {
    draws = 0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320, 4000);
    cairo_t* cr = cairo_create(surface);
    {
      Canvas canvas(cr);
      scroll->drawHierarchy(canvas);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return draws;
  }

  int draws = 0;
  std::shared_ptr<ScrollView> scroll;
};

TEST(ViewDrawingTest, ALongFormDrawsOnlyTheRowsItsClipShows) {
  struct Case {
    double offset;
    int rows;
  };
  const Case cases[] = {
      {0, 10},     // rows 0-9; row 10 starts at the bottom edge
      {22, 11},    // half rows at both edges
      {1000, 11},  // rows 22-32
      {1760, 10},  // the last ten rows
  };
  LongForm form(50);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    form.scroll->setContentOffset(Point{0, c.offset});
    EXPECT_EQ(form.drawnRows(), c.rows);
  }
  form.scroll->setContentOffset(Point{0, 0});
  form.scroll->setClipsToBounds(false);
  EXPECT_EQ(form.drawnRows(), 50) << "nothing cuts an unclipped form on a tall picture";
}

TEST(ViewDrawingTest, ViewsThatMayReachIntoTheClipStillDraw) {
  LongForm form(10);
  int draws = 0;
  // Turned: drawn as before, wherever its frame lies.
  auto turned = std::make_shared<CountedRow>(Rect{0, 600, 320, kRowHeight}, draws);
  turned->setTransform(Transform::rotation(0.5));
  form.scroll->addSubview(turned);
  // Unclipped, below the form, with a subview reaching back into it.
  auto holder = std::make_shared<View>(Rect{0, 800, 320, kRowHeight});
  holder->addSubview(std::make_shared<CountedRow>(Rect{0, -700, 320, kRowHeight}, draws));
  form.scroll->addSubview(holder);
  // The same holder clipped shows nothing.
  auto clipped = std::make_shared<View>(Rect{0, 900, 320, kRowHeight});
  clipped->setClipsToBounds(true);
  clipped->addSubview(std::make_shared<CountedRow>(Rect{0, -800, 320, kRowHeight}, draws));
  form.scroll->addSubview(clipped);

  EXPECT_EQ(form.drawnRows(), 10);
  EXPECT_EQ(draws, 2) << "the turned row and the reaching subview";
}

}  // namespace
