#ifndef HOSTKIT_SERVICES_CRASHREPORTER_H
#define HOSTKIT_SERVICES_CRASHREPORTER_H

#include <string>

namespace hostkit {

// The local crash-reporting client: it records that it was started, and a
// crash leaves a report in the writable folder for the next launch to find.
// The API key is kept for the client only; nothing here logs it.
class CrashReporter {
 public:
  static CrashReporter& shared();

  void startWithAPIKey(const std::string& key);
  bool isStarted() const { return started_; }
  // Writes a report for the next launch and ends the process abnormally.
  void crash();
  // Whether a report from an earlier run was waiting at start (it is then taken).
  bool foundPendingReport() const { return foundPending_; }
  // Test driver: a crash only writes its report and is counted.
  void setCrashEndsProcess(bool ends) { crashEnds_ = ends; }
  int crashCount() const { return crashes_; }
  // Test driver: whether the client was started with this key.
  bool startedWith(const std::string& key) const { return started_ && key_ == key; }
  void resetForTests();

 private:
  CrashReporter() = default;
  std::string reportPath() const;
  bool started_ = false;
  bool foundPending_ = false;
  bool crashEnds_ = true;
  int crashes_ = 0;
  std::string key_;
};

}  // namespace hostkit

#endif
