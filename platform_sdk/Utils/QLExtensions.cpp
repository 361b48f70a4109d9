/*
 * Adds helpers to the view kit as free functions that keep no state of their own. The frame
 * setters copy a view's frame, alter the copy and store it with a single setFrame, so a view is
 * not given a half-made change. The single-edge setters go through change, which straightens
 * negative sizes, while setSize, setOrigin and roundOffFrame store their values directly. The
 * label and button makers return shared objects that are not yet attached to a view; the three
 * button makers build on plainButton and differ in colours and title font.
 */
#include "platform_sdk/Utils/QLExtensions.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>

#include "platform_sdk/Utils/QLUtility.h"

namespace ql {

hostkit::Color colorWithHexString(const std::string& text) {
  std::string hex = QLUtility::trimWithString(text);
  // Upper-casing first means a single test covers both "0x" and "0X". "#ff6600" loses its "#" and
  // gives the pairs 255, 102 and 0; "#f60" has too few characters and ends in the fallback.
  std::transform(hex.begin(), hex.end(), hex.begin(), [](unsigned char c) { return std::toupper(c); });
  if (hex.size() > 5) {
    if (hex.rfind("0X", 0) == 0) hex.erase(0, 2);
    if (hex.rfind("#", 0) == 0) hex.erase(0, 1);
  }
  if (hex.size() != 6) return {49 / 255.0, 186 / 255.0, 138 / 255.0, 1};
  auto pair = [&hex](size_t at) {
    std::string digits = hex.substr(at, 2);
    char* end = nullptr;
    long value = std::strtol(digits.c_str(), &end, 16);
    return end == digits.c_str() ? 0 : value;
  };
  return {pair(0) / 255.0, pair(2) / 255.0, pair(4) / 255.0, 1};
}

hostkit::Size size(const hostkit::View& view) { return {view.frame().width, view.frame().height}; }
hostkit::Point origin(const hostkit::View& view) { return {view.frame().x, view.frame().y}; }

// Does not pass through change, so a negative width reaches setFrame unaltered, unlike with
// setWidth.
void setSize(hostkit::View& view, const hostkit::Size& size) {
  hostkit::Rect frame = view.frame();
  view.setFrame({frame.x, frame.y, size.width, size.height});
}

void setOrigin(hostkit::View& view, const hostkit::Point& origin) {
  hostkit::Rect frame = view.frame();
  view.setFrame({origin.x, origin.y, frame.width, frame.height});
}

double left(const hostkit::View& view) { return view.frame().x; }
double top(const hostkit::View& view) { return view.frame().y; }
double right(const hostkit::View& view) { return view.frame().x + view.frame().width; }
double bottom(const hostkit::View& view) { return view.frame().y + view.frame().height; }
double width(const hostkit::View& view) { return view.frame().width; }
double height(const hostkit::View& view) { return view.frame().height; }
// With x 10 and width 50 this gives 35, while centerPosition leaves the origin out and gives 25.
double centerX(const hostkit::View& view) { return view.frame().x + view.frame().width / 2; }
double centerY(const hostkit::View& view) { return view.frame().y + view.frame().height / 2; }

namespace {

// The edit is a plain function pointer, so the setters' lambdas can capture nothing and the new
// value travels as an argument.
void change(hostkit::View& view, void (*edit)(hostkit::Rect&, double), double value) {
  hostkit::Rect frame = view.frame();
  edit(frame, value);
  // Straightening keeps the covered area: x 100 with width -30 becomes x 70 with width 30. The
  // origin has to move first, while the width still has its negative sign.
  if (frame.width < 0) {
    frame.x += frame.width;
    frame.width = -frame.width;
  }
  if (frame.height < 0) {
    frame.y += frame.height;
    frame.height = -frame.height;
  }
  view.setFrame(frame);
}

}  // namespace

void setLeft(hostkit::View& view, double x) {
  change(
      view, [](hostkit::Rect& f, double v) { f.x = v; }, x);
}
void setTop(hostkit::View& view, double y) {
  change(
      view, [](hostkit::Rect& f, double v) { f.y = v; }, y);
}
// Works from the current width: right 200 on a view 50 wide gives x 150. Set the width before the
// right edge, because setWidth keeps x and would move that edge again.
void setRight(hostkit::View& view, double right) {
  change(
      view, [](hostkit::Rect& f, double v) { f.x = v - f.width; }, right);
}
void setBottom(hostkit::View& view, double bottom) {
  change(
      view, [](hostkit::Rect& f, double v) { f.y = v - f.height; }, bottom);
}
void setCenterX(hostkit::View& view, double x) {
  change(
      view, [](hostkit::Rect& f, double v) { f.x = v - f.width / 2; }, x);
}
void setCenterY(hostkit::View& view, double y) {
  change(
      view, [](hostkit::Rect& f, double v) { f.y = v - f.height / 2; }, y);
}
void setWidth(hostkit::View& view, double width) {
  change(
      view, [](hostkit::Rect& f, double v) { f.width = v; }, width);
}
void setHeight(hostkit::View& view, double height) {
  change(
      view, [](hostkit::Rect& f, double v) { f.height = v; }, height);
}

hostkit::Point centerPosition(const hostkit::View& view) { return {view.frame().width / 2, view.frame().height / 2}; }

void roundOffFrame(hostkit::View& view) {
  const hostkit::Rect f = view.frame();
  // Each value is cut by itself, so the right edge can shift by more than a point: x 10.6 with
  // width 20.6 ends at 31.2 before and at 30 after.
  view.setFrame({std::trunc(f.x), std::trunc(f.y), std::trunc(f.width), std::trunc(f.height)});
}

hostkit::Size textSize(const std::string& text, const hostkit::Font& font) {
  return hostkit::TextMeasure::measure(text, font, hostkit::Size{1e6, 1e6});
}

std::shared_ptr<hostkit::Label> adjustLabel(const hostkit::Rect& rect, const std::string& text,
                                            const hostkit::Font& font) {
  // The height of the given rectangle is never read; the measured height takes its place.
  const hostkit::Size size = hostkit::TextMeasure::measure(text, font, hostkit::Size{rect.width, 1000});
  auto label = std::make_shared<hostkit::Label>(hostkit::Rect{rect.x, rect.y, rect.width, size.height});
  label->setNumberOfLines(0);
  label->setBackgroundColor({0, 0, 0, 0});
  label->setFont(font);
  label->setText(text);
  label->setAutoresizingMask(hostkit::kFlexibleWidth);
  return label;
}

namespace {

// A plain button whose highlighted background is one colour.
std::shared_ptr<hostkit::Button> plainButton(const hostkit::Rect& frame, const std::string& title,
                                             const hostkit::Color& background, const hostkit::Color& highlighted,
                                             const hostkit::Color& highlightedTitle) {
  auto button = std::make_shared<hostkit::Button>(frame);
  button->setAutoresizingMask(hostkit::kFlexibleWidth);
  button->setTitle(title);
  button->setBackgroundColor(background);
  // Sets the highlighted title colour only; the two orange makers add their own normal colour and
  // font to the returned button.
  button->setTitleColor(highlightedTitle, hostkit::ControlState::Highlighted);
  button->setBackgroundFill(highlighted, hostkit::ControlState::Highlighted);
  return button;
}

const hostkit::Font kLight16{"STHeitiSC-Light", 16};

}  // namespace

std::shared_ptr<hostkit::Button> getDefaultTitleButton(const hostkit::Rect& frame, const std::string& title) {
  return plainButton(frame, title, {1, 1, 1, 1}, rgb(230, 230, 230), rgb(46, 46, 46));
}

std::shared_ptr<hostkit::Button> getOrangeTitleButton(const hostkit::Rect& frame, const std::string& title) {
  auto button = plainButton(frame, title, {1, 1, 1, 1}, rgb(230, 230, 230), rgb(230, 100, 13));
  button->setTitleColor(rgb(255, 102, 0));
  button->setTitleFont(kLight16);
  return button;
}

std::shared_ptr<hostkit::Button> getOrangeBackButton(const hostkit::Rect& frame, const std::string& title) {
  // The highlighted fill is the normal one at about 0.8 of each component: 255 becomes 204 and 102
  // becomes 82.
  auto button = plainButton(frame, title, rgb(255, 102, 0), rgb(204, 82, 0), rgb(204, 204, 204));
  button->setTitleColor({1, 1, 1, 1});
  button->setTitleFont(kLight16);
  return button;
}

void setTitleButtonEnabled(hostkit::Button& button, bool enabled) {
  button.setEnabled(enabled);
  // The orange repeats the one in getOrangeTitleButton, so the two have to change together, or a
  // button would change shade once it is enabled again.
  button.setTitleColor(enabled ? rgb(255, 102, 0) : rgb(204, 204, 204));
}

}  // namespace ql
