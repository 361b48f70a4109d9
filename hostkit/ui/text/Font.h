#ifndef HOSTKIT_UI_FONT_H
#define HOSTKIT_UI_FONT_H

#include <string>

namespace hostkit {

// A text face: a named font, or the system font (empty name), its size in
// points and, for the system font, its bold weight.
struct Font {
  std::string name;
  double size = 17;
  bool bold = false;

  static Font system(double size) { return Font{"", size, false}; }
  static Font boldSystem(double size) { return Font{"", size, true}; }
  static Font named(const std::string& name, double size) { return Font{name, size, false}; }
  bool operator==(const Font& o) const { return name == o.name && size == o.size && bold == o.bold; }
};

}  // namespace hostkit

#endif
