#include "platform_sdk/Utils/QLExtensions.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform_sdk/Utils/QLUtility.h"

namespace ql {

hostkit::Color colorWithHexString(const std::string& text) {
  std::string hex = QLUtility::trimWithString(text);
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

double left(const hostkit::View& view) { return view.frame().x; }
double top(const hostkit::View& view) { return view.frame().y; }
double right(const hostkit::View& view) { return view.frame().x + view.frame().width; }
double bottom(const hostkit::View& view) { return view.frame().y + view.frame().height; }
double width(const hostkit::View& view) { return view.frame().width; }
double height(const hostkit::View& view) { return view.frame().height; }
double centerX(const hostkit::View& view) { return view.frame().x + view.frame().width / 2; }
double centerY(const hostkit::View& view) { return view.frame().y + view.frame().height / 2; }

namespace {

void change(hostkit::View& view, void (*edit)(hostkit::Rect&, double), double value) {
  hostkit::Rect frame = view.frame();
  edit(frame, value);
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

}  // namespace ql
