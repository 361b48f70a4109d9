/*
 * Hands HTTP requests from the main thread to one worker per channel and brings the results back
 * by polling. A task is filed under its id and queued on its channel's worker, and its results
 * stay out of reach until getFinishedTaskID has collected it. From then on the status, reply and
 * error getters answer for that id, until removeFinishedTask destroys the task. Collecting happens
 * nowhere else, so without that polling no result becomes readable.
 */
#include "framework/network/CommunicationManager.h"

#include <algorithm>
#include <vector>

#include "crane2d/platform/CCCommon.h"
#include "framework/network/FileCommunicationTask.h"
#include "framework/network/JsonCommunicationTask.h"
#include "framework/network/UploadCommunicationTask.h"
#include "hostkit/net/CurlGlobal.h"

namespace {

// Set once the manager is made, so that stopWorkers can tell whether there is one without making
// it.
CommunicationManager* s_manager = nullptr;

}  // namespace

CommunicationManager* CommunicationManager::instance() {
  static CommunicationManager* manager = [] {
    auto* made = new CommunicationManager();
    made->init();
    s_manager = made;
    return made;
  }();
  return manager;
}

void CommunicationManager::stopWorkers() {
  if (s_manager == nullptr || !s_manager->m_hasWorkers) return;
  s_manager->m_hasWorkers = false;
  for (CommunicationWorker* worker : s_manager->m_workers) {
    if (worker) worker->stop();
  }
}

bool CommunicationManager::init() {
  // On failure the worker slots stay null and m_hasWorkers stays false, so addTask refuses tasks
  // and the loops over the workers skip the empty slots.
  if (!hostkit::curlGlobalInitOnce()) return false;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    m_workers[channel] = new CommunicationWorker();
    m_workers[channel]->StartInternalThread();
  }
  m_hasWorkers = true;
  return true;
}

void CommunicationManager::addTask(CommunicationTask* task) {
  if (!task) return;
  if (!m_hasWorkers) {
    delete task;
    return;
  }
  int channel = std::clamp(task->getChannel(), 0, kChannelCount - 1);
  // The clamped value is written back because removeFinishedTask indexes m_workers with it:
  // channel 7 is stored as 3, and -1 as 0.
  task->setChannel(channel);
  m_tasks[task->getID()] = task;
  m_workers[channel]->addTask(task);
}

int CommunicationManager::addJsonTask(const char* body, const char* url, int channel) {
  return addJsonTaskWithTimeout(body, url, -1, channel);
}

int CommunicationManager::addJsonTaskWithTimeout(const char* body, const char* url, int timeoutMs, int channel) {
  auto* task = new JsonCommunicationTask(body, url);
  task->setChannel(channel);
  if (timeoutMs >= 0) task->setTimeout(timeoutMs);
  // Read first, because addTask destroys the task when there are no workers.
  int id = task->getID();
  addTask(task);
  return id;
}

int CommunicationManager::addFileTask(const char* path, const char* url, int channel) {
  auto* task = new FileCommunicationTask(path, url);
  task->setChannel(channel);
  int id = task->getID();
  addTask(task);
  return id;
}

void CommunicationManager::uploadFile(const char* path, const char* url) {
  addTask(new UploadCommunicationTask(path, url));
}

int CommunicationManager::getFinishedTaskID() {
  std::vector<CommunicationTask*> finished;
  for (CommunicationWorker* worker : m_workers) {
    if (!worker) continue;
    finished.clear();
    worker->takeFinished(&finished);
    for (CommunicationTask* task : finished) {
      // Also true for a task removed while it was being performed; its id has already left
      // m_tasks, so the erase below finds nothing.
      if (task->isAutoRemove()) {
        // Nobody reads its answer: a failure is at least written down.
        if (task->getStatus() != 0) {
          crane2d::CCLog("request to %s failed (%d): %s", task->getURL().c_str(), task->getStatus(),
                         task->getErrorMessage());
        }
        m_tasks.erase(task->getID());
        delete task;
      } else {
        m_collected.insert(task->getID());
        m_finishedIds.push_back(task->getID());
      }
    }
  }
  if (m_finishedIds.empty()) return -1;
  int id = m_finishedIds.front();
  m_finishedIds.pop_front();
  return id;
}

CommunicationTask* CommunicationManager::findFinished(int id) {
  // A task still with its worker is being written by that thread.
  if (!m_collected.count(id)) return nullptr;
  auto at = m_tasks.find(id);
  return at == m_tasks.end() ? nullptr : at->second;
}

int CommunicationManager::getFinishedTaskStatus(int id) {
  CommunicationTask* task = findFinished(id);
  return task ? task->getStatus() : -1;
}

const char* CommunicationManager::getJsonTaskResponse(int id) {
  CommunicationTask* task = findFinished(id);
  // Each pointer is into the task's own string, so it holds only until the task is removed.
  if (auto* json = dynamic_cast<JsonCommunicationTask*>(task)) return json->getReply().c_str();
  if (auto* file = dynamic_cast<FileCommunicationTask*>(task)) return file->getLocalPath().c_str();
  if (auto* upload = dynamic_cast<UploadCommunicationTask*>(task)) return upload->getLocalPath().c_str();
  return nullptr;
}

const char* CommunicationManager::getTaskCURLErrorMessage(int id) {
  CommunicationTask* task = findFinished(id);
  return task ? task->getErrorMessage() : nullptr;
}

void CommunicationManager::removeFinishedTask(int id) {
  auto at = m_tasks.find(id);
  CommunicationTask* task = at == m_tasks.end() ? nullptr : at->second;
  if (!task) return;
  m_tasks.erase(id);
  m_finishedIds.erase(std::remove(m_finishedIds.begin(), m_finishedIds.end(), id), m_finishedIds.end());
  // A collected task is in neither worker list, so it is deleted here directly. Otherwise the
  // worker must give it up first; when withdraw returns false the thread still has the task, and
  // getFinishedTaskID deletes it later.
  if (m_collected.erase(id) || m_workers[task->getChannel()]->withdraw(task)) delete task;
}

int CommunicationManager::getFreeWorkerID() {
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (m_workers[channel] && m_workers[channel]->isFree()) return channel;
  }
  return -1;
}
