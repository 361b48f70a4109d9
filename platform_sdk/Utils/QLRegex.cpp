/*
 * Compiles the pattern afresh on each call, has ICU read the text's bytes in place, and reports an
 * ICU failure just like a mismatch.
 */
#include "platform_sdk/Utils/QLRegex.h"

#include <unicode/uregex.h>

#include <memory>

namespace {

struct CloseRegex {
  void operator()(URegularExpression* regex) const { uregex_close(regex); }
};

}  // namespace

bool wholeMatch(const std::string& pattern, const std::string& text) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<URegularExpression, CloseRegex> regex(uregex_openC(pattern.c_str(), 0, nullptr, &status));
  if (U_FAILURE(status)) return false;
  UText* input = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
  if (U_FAILURE(status)) return false;
  uregex_setUText(regex.get(), input, &status);
  // Index -1 matches from the start of the input; the last status check turns an error during
  // matching into false.
  bool matched = U_SUCCESS(status) && uregex_matches(regex.get(), -1, &status) && U_SUCCESS(status);
  // The expression keeps its own reference to the input until it is closed.
  regex.reset();
  utext_close(input);
  return matched;
}
