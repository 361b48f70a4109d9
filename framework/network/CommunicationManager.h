#ifndef FRAMEWORK_NETWORK_COMMUNICATIONMANAGER_H
#define FRAMEWORK_NETWORK_COMMUNICATIONMANAGER_H

#include <deque>
#include <map>
#include <set>

#include "framework/network/CommunicationTask.h"
#include "framework/network/CommunicationWorker.h"

// The scripts' HTTP client: tasks run on four workers, one per channel 0 to
// 3; the main thread adds tasks and polls for finished ids, then reads each
// result and removes the task. Every call is made from the main thread.
class CommunicationManager {
 public:
  static const int kChannelCount = 4;

  // Made on first use, with libcurl initialised before the workers start.
  static CommunicationManager* instance();
  // At exit: abandons the transfers under way and joins the workers, if the
  // manager was ever made. Tasks added later are destroyed unrun.
  static void stopWorkers();

  // Takes the task; its channel is clamped to 0..3. Without workers (libcurl
  // could not be initialised) the task is destroyed unrun.
  void addTask(CommunicationTask* task);
  int addJsonTask(const char* body, const char* url, int channel);
  // A negative time-out keeps the default of 30000 ms; 0 means no limit.
  int addJsonTaskWithTimeout(const char* body, const char* url, int timeoutMs, int channel);
  int addFileTask(const char* path, const char* url, int channel);
  void uploadFile(const char* path, const char* url);

  // The oldest finished id not yet handed out, or -1.
  int getFinishedTaskID();
  // -1 for an unknown id.
  int getFinishedTaskStatus(int id);
  // A JSON task's reply, a download's or upload's local path; null for an
  // unknown id or a form POST.
  const char* getJsonTaskResponse(int id);
  // libcurl's error text (empty when none), or null for an unknown id.
  const char* getTaskCURLErrorMessage(int id);
  // Forgets the id and destroys the task; a task still being performed is
  // destroyed when it finishes. Unknown ids are ignored.
  void removeFinishedTask(int id);
  // The lowest channel whose worker is idle with nothing pending, or -1.
  int getFreeWorkerID();

 private:
  CommunicationManager() = default;
  bool init();
  // The task of an id that has come out as finished, else null.
  CommunicationTask* findFinished(int id);

  CommunicationWorker* m_workers[kChannelCount] = {};
  bool m_hasWorkers = false;
  std::map<int, CommunicationTask*> m_tasks;
  // Tasks that have come out of their worker (main thread only).
  std::set<int> m_collected;
  std::deque<int> m_finishedIds;
};

#endif
