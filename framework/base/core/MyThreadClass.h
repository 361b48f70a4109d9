#ifndef FRAMEWORK_BASE_CORE_MYTHREADCLASS_H
#define FRAMEWORK_BASE_CORE_MYTHREADCLASS_H

#include <mutex>
#include <thread>

// The framework's thread wrapper: one thread running InternalThreadEntry and
// one mutex that exists from construction, for the subclass's shared state.
class MyThreadClass {
 public:
  MyThreadClass() = default;
  // Joins the thread; destroy the wrapper only once its body has returned.
  virtual ~MyThreadClass();
  MyThreadClass(const MyThreadClass&) = delete;
  MyThreadClass& operator=(const MyThreadClass&) = delete;

  // Starts a thread running InternalThreadEntry; a thread whose body has
  // returned is joined first. False when the thread could not be started.
  bool StartInternalThread();
  // Waits for the thread's body to return.
  void WaitForInternalThreadToExit();

  std::mutex& mutex() { return m_mutex; }

 protected:
  virtual void InternalThreadEntry() = 0;

  std::mutex m_mutex;

 private:
  std::thread m_thread;
};

#endif
