#ifndef FRAMEWORK_NETWORK_COMMUNICATIONWORKER_H
#define FRAMEWORK_NETWORK_COMMUNICATIONWORKER_H

#include <atomic>
#include <condition_variable>
#include <deque>
#include <vector>

#include "framework/base/core/MyThreadClass.h"
#include "framework/network/CommunicationTask.h"

// The worker of one channel: performs its tasks one at a time, in the order
// added, with one libcurl handle kept for all of them. The base's mutex guards
// the pending list, the finished list, the busy flag and the current task.
class CommunicationWorker : public MyThreadClass {
 public:
  CommunicationWorker() = default;

  void addTask(CommunicationTask* task);
  // Moves the finished tasks, in completion order, to the end of `out`.
  void takeFinished(std::vector<CommunicationTask*>* out);
  // Not busy and nothing pending.
  bool isFree();
  // Takes a task back that is pending or finished (true: the caller owns it
  // now). A task being performed is flagged auto-remove instead, so it is
  // destroyed when it comes out finished (false).
  bool withdraw(CommunicationTask* task);
  // Abandons the transfer under way, ends the thread and joins it; tasks
  // still pending stay unrun. Adding after this runs nothing.
  void stop();

 protected:
  void InternalThreadEntry() override;

 private:
  std::condition_variable m_wake;
  std::atomic<bool> m_stopping{false};
  CommunicationTask* m_current = nullptr;
  bool m_busy = false;
  std::deque<CommunicationTask*> m_pending;
  std::deque<CommunicationTask*> m_finished;
};

#endif
