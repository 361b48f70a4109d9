/*
 * Turns a font name into a file and face index by asking fontconfig, and keeps a separate table of
 * fonts registered by name. System lookups all pass through lookUp, which tries exact face names
 * before family names and remembers the answer. Custom fonts are not consulted there, so a caller
 * wanting both must ask both.
 */
#include "hostkit/media/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

namespace hostkit {
namespace {

constexpr const char* kDefaultFamily = "DejaVu Sans";
constexpr const char* kChineseFamily = "WenQuanYi Micro Hei";

bool sameName(const FcChar8* candidate, const std::string& name) {
  return candidate != nullptr && strcasecmp(reinterpret_cast<const char*>(candidate), name.c_str()) == 0;
}

// True when any value of the string property equals the name.
bool propertyNames(FcPattern* font, const char* property, const std::string& name) {
  // A property can hold several values, such as a family name in several languages, so the index
  // runs until fontconfig reports no further match.
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(font, property, i, &value) == FcResultMatch; ++i)
    if (sameName(value, name)) return true;
  return false;
}

// Copies the path out, because the string belongs to the pattern and goes away with it. A pattern
// without a file gives no face; one without an index keeps 0, the first face.
std::optional<FontFace> faceOf(FcPattern* font) {
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FontFace{reinterpret_cast<const char*>(file), index};
}

std::optional<FontFace> findByFaceName(const std::string& name) {
  // An empty pattern matches every installed font, and the object set limits what is fetched for
  // each. The names are then compared here, ignoring case.
  FcPattern* any = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FULLNAME, FC_FILE, FC_INDEX, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, any, objects);
  std::optional<FontFace> found;
  for (int i = 0; fonts != nullptr && i < fonts->nfont && !found; ++i) {
    FcPattern* font = fonts->fonts[i];
    if (propertyNames(font, FC_POSTSCRIPT_NAME, name) || propertyNames(font, FC_FULLNAME, name))
      found = faceOf(font);
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(any);
  return found;
}

// The best regular face of a family, only when fontconfig did not substitute
// another family for it.
std::optional<FontFace> findByFamily(const std::string& name) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  // Both substitutions must run before FcFontMatch: they apply the configured rules and fill in
  // unset properties such as weight and slant.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::optional<FontFace> found;
  // FcFontMatch returns the nearest font even when the family is not installed, so the family is
  // checked again. A request for a missing family that yields DejaVu Sans ends here with no face.
  if (match != nullptr && propertyNames(match, FC_FAMILY, name)) found = faceOf(match);
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

}  // namespace

FontLibrary& FontLibrary::shared() {
  static FontLibrary library;
  return library;
}

// The result is not checked: if fontconfig gives null lists and matches, the lookups simply find
// no face.
FontLibrary::FontLibrary() { FcInit(); }


// Misses are cached too, so a font installed after a failed lookup stays unfound under that name.
// The cache key keeps its case, so two spellings of one name are looked up separately.
std::optional<FontFace> FontLibrary::lookUp(const std::string& name) {
  auto cached = systemLookups_.find(name);
  if (cached != systemLookups_.end()) return cached->second;
  std::optional<FontFace> face;
  if (!name.empty()) {
    face = findByFaceName(name);
    if (!face) face = findByFamily(name);
  }
  systemLookups_[name] = face;
  return face;
}

std::optional<FontFace> FontLibrary::systemFont(const std::string& name) { return lookUp(name); }

std::optional<FontFace> FontLibrary::defaultSystemFont() { return lookUp(kDefaultFamily); }

// A family that is not installed is left out, so the list may be shorter than two or empty.
std::vector<FontFace> FontLibrary::fallbackFaces() {
  std::vector<FontFace> faces;
  for (const char* family : {kDefaultFamily, kChineseFamily})
    if (auto face = lookUp(family)) faces.push_back(*face);
  return faces;
}

// Registering a name again replaces its face. Unlike system names, these must match in case.
void FontLibrary::registerCustomFont(const std::string& name, const FontFace& face) {
  customFonts_[name] = face;
}

std::optional<FontFace> FontLibrary::customFont(const std::string& name) const {
  auto found = customFonts_.find(name);
  if (found == customFonts_.end()) return std::nullopt;
  return found->second;
}

void FontLibrary::removeAllCustomFonts() { customFonts_.clear(); }

}  // namespace hostkit
