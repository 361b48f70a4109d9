/*
 * Wraps one std::thread, waiting for it before a new start and on destruction.
 */
#include "framework/base/core/MyThreadClass.h"

#include <system_error>

MyThreadClass::~MyThreadClass() {
  WaitForInternalThreadToExit();
}

bool MyThreadClass::StartInternalThread() {
  WaitForInternalThreadToExit();
  try {
    m_thread = std::thread([this] { InternalThreadEntry(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void MyThreadClass::WaitForInternalThreadToExit() {
  // A thread cannot join itself, so a call from the body returns at once.
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}
