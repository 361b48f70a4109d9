/*
 * Keeps at most one crash report in a file in the documents folder, written by crash() and
 * consumed by the next startWithAPIKey.
 */
#include "hostkit/services/CrashReporter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "hostkit/app/Clock.h"
#include "hostkit/foundation/Bundle.h"

namespace hostkit {

CrashReporter& CrashReporter::shared() {
  static CrashReporter reporter;
  return reporter;
}

std::string CrashReporter::reportPath() const { return Bundle::mainBundle().documentsPath() + "/pending_crash.txt"; }

void CrashReporter::startWithAPIKey(const std::string& key) {
  started_ = true;
  key_ = key;
  std::error_code ec;
  // remove returns true only if a file was there, so one call both detects and takes the report.
  // With the error code a failure does not throw and reads as no report.
  foundPending_ = std::filesystem::remove(reportPath(), ec);
}

void CrashReporter::crash() {
  {
    // The inner scope closes the stream, and so writes it out, before abort, which runs no
    // destructors.
    std::ofstream report(reportPath(), std::ios::binary | std::ios::trunc);
    report << "test crash at " << Clock::shared().now().seconds << "\n";
  }
  ++crashes_;
  if (crashEnds_) std::abort();
}

// A report already on disk is left there.
void CrashReporter::resetForTests() {
  started_ = false;
  foundPending_ = false;
  crashEnds_ = true;
  crashes_ = 0;
  key_.clear();
}

}  // namespace hostkit
