/*
 * Holds one process-wide flag in an atomic, so threads can read and set it without a lock.
 */
#include "hostkit/foundation/TestDriver.h"

#include <atomic>

namespace hostkit {
namespace {

std::atomic<bool>& attachedFlag() {
  static std::atomic<bool> attached{false};
  return attached;
}

}  // namespace

bool testDriverAttached() { return attachedFlag().load(); }

void setTestDriverAttached(bool attached) { attachedFlag().store(attached); }

}  // namespace hostkit
