#include "hostkit/services/CrashReporter.h"

namespace hostkit {

CrashReporter& CrashReporter::shared() {
  static CrashReporter reporter;
  return reporter;
}

void CrashReporter::startWithAPIKey(const std::string& key) {
  started_ = true;
  key_ = key;
}

void CrashReporter::resetForTests() {
  started_ = false;
  key_.clear();
}

}  // namespace hostkit
