/*
 * Moves tasks through one thread: addTask queues a task and wakes the thread, the loop performs
 * the front task outside the lock, and the result waits in the finished list until takeFinished.
 */
#include "framework/network/CommunicationWorker.h"

#include <algorithm>

void CommunicationWorker::addTask(CommunicationTask* task) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.push_back(task);
  }
  m_wake.notify_one();
}

void CommunicationWorker::takeFinished(std::vector<CommunicationTask*>* out) {
  std::lock_guard<std::mutex> lock(m_mutex);
  out->insert(out->end(), m_finished.begin(), m_finished.end());
  m_finished.clear();
}

bool CommunicationWorker::isFree() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return !m_busy && m_pending.empty();
}

bool CommunicationWorker::withdraw(CommunicationTask* task) {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto* list : {&m_pending, &m_finished}) {
    auto at = std::find(list->begin(), list->end(), task);
    if (at != list->end()) {
      list->erase(at);
      return true;
    }
  }
  // In neither list, so the thread has it. Holding the lock keeps it from reaching the finished
  // list before the flag is set.
  task->setAutoRemove(true);
  return false;
}

void CommunicationWorker::stop() {
  {
    // Set under the lock, so the thread cannot miss it between testing its wait condition and
    // going to sleep.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_one();
  WaitForInternalThreadToExit();
}

void CommunicationWorker::InternalThreadEntry() {
  CURL* handle = curl_easy_init();
  for (;;) {
    CommunicationTask* task;
    {
      // Sleeps until a task is added rather than polling, so a task starts
      // as soon as it is queued.
      std::unique_lock<std::mutex> lock(m_mutex);
      m_current = nullptr;
      if (m_pending.empty()) m_busy = false;
      m_wake.wait(lock, [this] { return !m_pending.empty() || m_stopping; });
      if (m_stopping) break;
      task = m_pending.front();
      m_pending.pop_front();
      m_current = task;
      m_busy = true;
    }
    // Tries again if an earlier attempt gave no handle; if this one fails too, prepare ends the
    // task with status 1.
    if (!handle) handle = curl_easy_init();
    task->attachHandle(handle, &m_stopping);
    task->begin();
    // The next task reuses the handle, so a finished task must not keep it.
    task->attachHandle(nullptr);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_finished.push_back(task);
  }
  if (handle) curl_easy_cleanup(handle);
}
