#include "hostkit/foundation/Terminate.h"

#include <cstdlib>

namespace hostkit {
namespace {

TerminateHook& hook() {
  static TerminateHook installed;
  return installed;
}

ExitSequence& exitSequence() {
  static ExitSequence installed;
  return installed;
}

}  // namespace

void terminate(int code) {
  if (hook()) {
    hook()(code);
    return;
  }
  // Taken out first: an exit asked for during the sequence only exits.
  ExitSequence sequence = std::move(exitSequence());
  exitSequence() = nullptr;
  if (sequence) sequence();
  std::exit(code);
}

void setExitSequence(ExitSequence sequence) { exitSequence() = std::move(sequence); }

void setTerminateHook(TerminateHook hook_) { hook() = std::move(hook_); }

}  // namespace hostkit
