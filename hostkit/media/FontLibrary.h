#ifndef HOSTKIT_MEDIA_FONTLIBRARY_H
#define HOSTKIT_MEDIA_FONTLIBRARY_H

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hostkit {

// One face in a font file (a collection holds several, told apart by index).
struct FontFace {
  std::string file;
  int index = 0;
  bool operator<(const FontFace& other) const {
    return file != other.file ? file < other.file : index < other.index;
  }
  bool operator==(const FontFace& other) const { return file == other.file && index == other.index; }
};

// Finds fonts by the names scripts use: the installed fonts through
// fontconfig, and custom fonts registered by name (the custom-font package's
// font manager). Main thread only.
class FontLibrary {
 public:
  static FontLibrary& shared();

  // The installed face whose PostScript name, full name or family name is
  // `name`, ignoring case; for a family, its regular face.
  std::optional<FontFace> systemFont(const std::string& name);
  // The system's default text face: DejaVu Sans.
  std::optional<FontFace> defaultSystemFont();
  // Faces tried, in order, for characters the chosen face lacks: DejaVu Sans
  // for Latin and symbols, then WenQuanYi Micro Hei for Chinese.
  std::vector<FontFace> fallbackFaces();

  void registerCustomFont(const std::string& name, const FontFace& face);
  std::optional<FontFace> customFont(const std::string& name) const;
  void removeAllCustomFonts();

 private:
  FontLibrary();
  std::optional<FontFace> lookUp(const std::string& name);

  std::map<std::string, std::optional<FontFace>> systemLookups_;
  std::map<std::string, FontFace> customFonts_;
};

}  // namespace hostkit

#endif
