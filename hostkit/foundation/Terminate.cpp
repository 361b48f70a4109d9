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

bool& ending() {
  static bool started = false;
  return started;
}

}  // namespace

void runExitSequence() {
  if (ending()) return;
  ending() = true;
  ExitSequence sequence = std::move(exitSequence());
  exitSequence() = nullptr;
  if (sequence) sequence();
}

void terminate(int code) {
  if (hook()) {
    hook()(code);
    return;
  }
  // An exit asked for while the sequence runs (a script's exit handler
  // ending the game) returns: the sequence finishes, then the process ends.
  if (ending()) return;
  runExitSequence();
  std::exit(code);
}

void setExitSequence(ExitSequence sequence) { exitSequence() = std::move(sequence); }

void setTerminateHook(TerminateHook hook_) { hook() = std::move(hook_); }

}  // namespace hostkit
