/*
 * Writes formatted log lines to standard output and turns message-box requests into alerts for the
 * host kit. The two functions share no state.
 */
#include "crane2d/platform/CCCommon.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

#include "hostkit/ui/alerts/AlertRecord.h"

namespace crane2d {

void CCLog(const char* format, ...) {
  std::vector<char> buffer(1, '\0');
  if (format) {
    va_list args;
    va_start(args, format);
    // Measuring consumes a va_list, so it works on a copy and leaves args intact for the pass that
    // writes.
    va_list sizing;
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (length > 0) {
      // The extra byte holds the terminator; longer text is cut to kMaxLogLength - 1 characters.
      buffer.resize(length < kMaxLogLength ? static_cast<size_t>(length) + 1 : kMaxLogLength);
      std::vsnprintf(buffer.data(), buffer.size(), format, args);
    }
    va_end(args);
  }
  std::fputs("Crane2d: ", stdout);
  std::fputs(buffer.data(), stdout);
  std::fputc('\n', stdout);
}

void CCMessageBox(const char* message, const char* title) {
  hostkit::AlertRecord alert;
  if (title) alert.title = title;
  if (message) alert.message = message;
  alert.buttons.push_back("OK");
  hostkit::presentAlert(std::move(alert));
}

}  // namespace crane2d
