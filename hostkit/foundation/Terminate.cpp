#include "hostkit/foundation/Terminate.h"

#include <cstdlib>

namespace hostkit {
namespace {

TerminateHook& hook() {
  static TerminateHook installed;
  return installed;
}

}  // namespace

void terminate(int code) {
  if (hook()) {
    hook()(code);
    return;
  }
  std::exit(code);
}

void setTerminateHook(TerminateHook hook_) { hook() = std::move(hook_); }

}  // namespace hostkit
