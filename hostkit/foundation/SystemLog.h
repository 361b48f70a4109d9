#ifndef HOSTKIT_FOUNDATION_SYSTEMLOG_H
#define HOSTKIT_FOUNDATION_SYSTEMLOG_H

#include <string>
#include <vector>

namespace hostkit {

// The system log (what native code writes with NSLog): one line on standard
// error per call. Thread-safe. Data never becomes the format: pass it as an
// argument ("%s").
void systemLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
void systemLogLine(const std::string& line);

// Test hook: while one exists, lines are collected (and still written to
// standard error unless `quiet`).
class SystemLogCapture {
 public:
  explicit SystemLogCapture(bool quiet = true);
  ~SystemLogCapture();
  SystemLogCapture(const SystemLogCapture&) = delete;
  SystemLogCapture& operator=(const SystemLogCapture&) = delete;

  std::vector<std::string> lines() const;
  bool contains(const std::string& text) const;  // some line holds the text
};

}  // namespace hostkit

#endif
