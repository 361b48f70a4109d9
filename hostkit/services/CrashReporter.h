#ifndef HOSTKIT_SERVICES_CRASHREPORTER_H
#define HOSTKIT_SERVICES_CRASHREPORTER_H

#include <string>

namespace hostkit {

// The local crash-reporting client: it records that it was started. The
// API key is kept for the client only; nothing here logs it.
class CrashReporter {
 public:
  static CrashReporter& shared();

  void startWithAPIKey(const std::string& key);
  bool isStarted() const { return started_; }
  // Test driver: whether the client was started with this key.
  bool startedWith(const std::string& key) const { return started_ && key_ == key; }
  void resetForTests();

 private:
  CrashReporter() = default;
  bool started_ = false;
  std::string key_;
};

}  // namespace hostkit

#endif
