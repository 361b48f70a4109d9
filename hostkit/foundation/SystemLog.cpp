/*
 * Formats messages and writes them to standard error, keeping copies while a capture exists. All
 * captures share one state under one mutex, so nested captures see the same list of lines.
 */
#include "hostkit/foundation/SystemLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace hostkit {
namespace {

struct LogState {
  std::mutex mutex;
  int captures = 0;
  bool quiet = false;
  std::vector<std::string> captured;
};

LogState& state() {
  static LogState* s = new LogState;  // lives until exit: worker threads may log late
  return *s;
}

}  // namespace

void systemLogLine(const std::string& line) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.captures > 0) {
    s.captured.push_back(line);
    if (s.quiet) return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
}

void systemLog(const char* format, ...) {
  if (!format) return;
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // Measures only. It uses up the copy, leaving args fresh for the second pass.
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string line;
  if (length > 0) {
    // The extra byte holds the terminator and is trimmed below: "abc" needs 4, then shrinks to 3.
    line.resize(static_cast<size_t>(length) + 1);
    std::vsnprintf(&line[0], line.size(), format, args);
    line.resize(static_cast<size_t>(length));
  }
  va_end(args);
  systemLogLine(line);
}

SystemLogCapture::SystemLogCapture(bool quiet) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Only the outermost capture starts from an empty list; a nested one also sees the earlier
  // lines.
  if (s.captures++ == 0) s.captured.clear();
  // The newest capture's choice applies to all of them until the last one ends.
  s.quiet = quiet;
}

SystemLogCapture::~SystemLogCapture() {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (--s.captures == 0) {
    s.captured.clear();
    s.quiet = false;
  }
}

std::vector<std::string> SystemLogCapture::lines() const {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.captured;
}

bool SystemLogCapture::contains(const std::string& text) const {
  for (const std::string& line : lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace hostkit
