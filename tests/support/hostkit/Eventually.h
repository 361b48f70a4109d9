#ifndef TESTS_SUPPORT_HOSTKIT_EVENTUALLY_H
#define TESTS_SUPPORT_HOSTKIT_EVENTUALLY_H

#include <chrono>
#include <thread>

namespace testsupport {

// Waits, bounded, until `done` holds, looking again every few milliseconds:
// for what another process does on its own time.
template <class Done>
bool eventually(Done done, std::chrono::seconds limit = std::chrono::seconds(60)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace testsupport

#endif
