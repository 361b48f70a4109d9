#ifndef TESTS_CRANE2D_LABELS_FONTFIXTURES_H
#define TESTS_CRANE2D_LABELS_FONTFIXTURES_H

#include <string>

namespace testsupport {

// A bitmap-font fixture (tests/fixtures/fonts, made by make_fonts.py).
inline std::string fontFile(const std::string& name) {
  return std::string(SHELL_SOURCE_DIR) + "/tests/fixtures/fonts/" + name;
}

}  // namespace testsupport

#endif
