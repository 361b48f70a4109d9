// The fontconfig calls the shell makes to find fonts, each handed on to
// fontconfig opened on the first of them. The program does not link it: a
// launch that draws no text in a system font never loads it. A new fontconfig
// call needs its line here (the link names the one missing).
#include <fontconfig/fontconfig.h>

#include <cstdarg>

#include "hostkit/foundation/LibraryOnDemand.h"

ON_DEMAND_LIBRARY(fontconfig, "libfontconfig.so.1")

#define FONTCONFIG_CALL(name, failed, ...) ON_DEMAND_CALL(fontconfig(), name, failed, __VA_ARGS__)
#define FONTCONFIG_CALL_VOID(name, ...) ON_DEMAND_CALL_VOID(fontconfig(), name, __VA_ARGS__)

extern "C" {

void FcPatternDestroy(FcPattern* p) { FONTCONFIG_CALL_VOID(FcPatternDestroy, p); }
FcResult FcPatternGetString(const FcPattern* p, const char* object, int n, FcChar8** s) {
  FONTCONFIG_CALL(FcPatternGetString, FcResultNoMatch, p, object, n, s);
}
FcPattern* FcPatternCreate() { FONTCONFIG_CALL(FcPatternCreate, nullptr); }
FcResult FcPatternGetInteger(const FcPattern* p, const char* object, int n, int* i) {
  FONTCONFIG_CALL(FcPatternGetInteger, FcResultNoMatch, p, object, n, i);
}
FcBool FcPatternAddString(FcPattern* p, const char* object, const FcChar8* s) {
  FONTCONFIG_CALL(FcPatternAddString, FcFalse, p, object, s);
}
void FcObjectSetDestroy(FcObjectSet* os) { FONTCONFIG_CALL_VOID(FcObjectSetDestroy, os); }
FcBool FcInit() { FONTCONFIG_CALL(FcInit, FcFalse); }
void FcFontSetDestroy(FcFontSet* s) { FONTCONFIG_CALL_VOID(FcFontSetDestroy, s); }
FcPattern* FcFontMatch(FcConfig* config, FcPattern* p, FcResult* result) {
  FONTCONFIG_CALL(FcFontMatch, nullptr, config, p, result);
}
FcFontSet* FcFontList(FcConfig* config, FcPattern* p, FcObjectSet* os) {
  FONTCONFIG_CALL(FcFontList, nullptr, config, p, os);
}
void FcDefaultSubstitute(FcPattern* pattern) { FONTCONFIG_CALL_VOID(FcDefaultSubstitute, pattern); }
FcBool FcConfigSubstitute(FcConfig* config, FcPattern* p, FcMatchKind kind) {
  FONTCONFIG_CALL(FcConfigSubstitute, FcFalse, config, p, kind);
}
// The list of names ends with a null; it is handed on whole.
FcObjectSet* FcObjectSetBuild(const char* first, ...) {
  static auto* const build = fontconfig().function<decltype(FcObjectSetVaBuild)>("FcObjectSetVaBuild");
  if (!build) return nullptr;
  va_list rest;
  va_start(rest, first);
  FcObjectSet* built = build(first, rest);
  va_end(rest);
  return built;
}

}  // extern "C"
