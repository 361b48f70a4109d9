#ifndef HOSTKIT_UI_FONT_H
#define HOSTKIT_UI_FONT_H

#include <string>

namespace hostkit {

// A text face: a named font, or the system font (empty name), and its size
// in points.
struct Font {
  std::string name;
  double size = 17;

  static Font system(double size) { return Font{"", size}; }
  static Font named(const std::string& name, double size) { return Font{name, size}; }
  bool operator==(const Font& o) const { return name == o.name && size == o.size; }
};

}  // namespace hostkit

#endif
