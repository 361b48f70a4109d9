// The ICU calls the shell makes (a whole-text regular expression match), each
// handed on to ICU's internationalisation library opened on the first of
// them. The program does not link it: a launch that matches no expression
// never loads it. ICU's names carry its version (the headers rename them), so
// the names looked up are the renamed ones. Without the library a call fails
// as ICU's calls fail, through its status. A new ICU call needs its line here
// (the link names the one missing).
#include <unicode/uregex.h>
#include <unicode/utext.h>
#include <unicode/uvernum.h>

#include "hostkit/foundation/LibraryOnDemand.h"

ON_DEMAND_LIBRARY(icuLibrary, "libicui18n.so." U_ICU_VERSION_SHORT)

namespace {

// Without ICU a call fails as ICU's calls do: through its status.
void reportMissing(UErrorCode* status) {
  if (U_SUCCESS(*status)) *status = U_MISSING_RESOURCE_ERROR;
}

}  // namespace

// The library's function under the name the headers renamed it to.
#define ICU_FUNCTION(name) icuLibrary().function<decltype(name)>(ICU_RENAMED(name))
#define ICU_RENAMED(name) ICU_QUOTED(name)
#define ICU_QUOTED(name) #name

extern "C" {

URegularExpression* uregex_openC(const char* pattern, uint32_t flags, UParseError* pe, UErrorCode* status) {
  static auto* const function = ICU_FUNCTION(uregex_openC);
  if (function) return function(pattern, flags, pe, status);
  reportMissing(status);
  return nullptr;
}
void uregex_close(URegularExpression* regexp) {
  static auto* const function = ICU_FUNCTION(uregex_close);
  if (function) function(regexp);
}
void uregex_setUText(URegularExpression* regexp, UText* text, UErrorCode* status) {
  static auto* const function = ICU_FUNCTION(uregex_setUText);
  if (function) return function(regexp, text, status);
  reportMissing(status);
}
UBool uregex_matches(URegularExpression* regexp, int32_t startIndex, UErrorCode* status) {
  static auto* const function = ICU_FUNCTION(uregex_matches);
  if (function) return function(regexp, startIndex, status);
  reportMissing(status);
  return false;
}
UText* utext_openUTF8(UText* ut, const char* s, int64_t length, UErrorCode* status) {
  static auto* const function = ICU_FUNCTION(utext_openUTF8);
  if (function) return function(ut, s, length, status);
  reportMissing(status);
  return nullptr;
}
UText* utext_close(UText* ut) {
  static auto* const function = ICU_FUNCTION(utext_close);
  return function ? function(ut) : nullptr;
}

}  // extern "C"
