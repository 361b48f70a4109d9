/*
 * Checks that a MyThreadClass runs its body once per start, on a thread other than the caller's,
 * and that the same object can be started again after its thread has ended.
 */
#include "framework/base/core/MyThreadClass.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

class CountingThread : public MyThreadClass {
 public:
  std::atomic<int> runs{0};
  // Not atomic, so it is read only after waiting for the thread.
  std::thread::id ranOn;

 protected:
  void InternalThreadEntry() override {
    std::lock_guard<std::mutex> lock(m_mutex);
    ranOn = std::this_thread::get_id();
    ++runs;
  }
};

TEST(MyThreadClass, RunsTheBodyOnItsOwnThreadAndCanStartAgain) {
  CountingThread thread;
  ASSERT_TRUE(thread.StartInternalThread());
  thread.WaitForInternalThreadToExit();
  EXPECT_EQ(thread.runs, 1);
  EXPECT_NE(thread.ranOn, std::this_thread::get_id());
  ASSERT_TRUE(thread.StartInternalThread());  // the finished thread is joined first
  thread.WaitForInternalThreadToExit();
  EXPECT_EQ(thread.runs, 2);
  thread.WaitForInternalThreadToExit();  // nothing left to wait for
}

}  // namespace
