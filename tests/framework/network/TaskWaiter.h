#ifndef TESTS_FRAMEWORK_NETWORK_TASKWAITER_H
#define TESTS_FRAMEWORK_NETWORK_TASKWAITER_H

#include <chrono>
#include <thread>
#include <vector>

#include "framework/network/CommunicationManager.h"

namespace testsupport {

// Polls the queue from the test (the main thread) and keeps every finished id
// in the order handed out.
class TaskWaiter {
 public:
  // Polls until the id has come out, at most timeoutMs.
  bool waitFor(int id, int timeoutMs = 20000) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      for (int seen : finished) {
        if (seen == id) return true;
      }
      int next = CommunicationManager::instance()->getFinishedTaskID();
      if (next != -1) {
        finished.push_back(next);
        continue;
      }
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  // Polls for timeoutMs, keeping whatever comes out.
  void drain(int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < deadline) {
      int next = CommunicationManager::instance()->getFinishedTaskID();
      if (next != -1) {
        finished.push_back(next);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
  }

  std::vector<int> finished;
};

}  // namespace testsupport

#endif
