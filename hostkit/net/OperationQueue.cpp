/*
 * Starts queued operations as slots free up and tracks them until they finish. addOperation() and
 * each finish lead to startWaiting(), which fills the free slots from the front of the queue. An
 * operation holds a plain pointer back to its queue, cleared when it finishes or the queue cancels
 * it.
 */
#include "hostkit/net/OperationQueue.h"

#include <algorithm>

namespace hostkit {

void Operation::finish() {
  if (finished_) return;
  executing_ = false;
  finished_ = true;
  if (OperationQueue* queue = queue_) {
    queue_ = nullptr;
    queue->finished(this);
  }
}

OperationQueue::~OperationQueue() { cancelAllOperations(); }

void OperationQueue::addOperation(std::shared_ptr<Operation> operation) {
  if (!operation || operation->isFinished()) return;
  operation->queue_ = this;
  waiting_.push_back(std::move(operation));
  startWaiting();
}

void OperationQueue::startWaiting() {
  while (running_.size() < max_ && !waiting_.empty()) {
    std::shared_ptr<Operation> next = std::move(waiting_.front());
    waiting_.pop_front();
    // Listed before start(), so an operation that finishes inside it is found and removed.
    running_.push_back(next);
    next->start();  // may finish at once, which starts the next one
  }
}

void OperationQueue::finished(Operation* operation) {
  auto it = std::find_if(running_.begin(), running_.end(),
                         [operation](const std::shared_ptr<Operation>& o) { return o.get() == operation; });
  // Keeps the operation alive while its own finish() is still on the call stack.
  std::shared_ptr<Operation> keep;
  if (it != running_.end()) {
    keep = *it;
    running_.erase(it);
  } else {
    // An operation can end before it was started, for example when cancelled while waiting.
    auto waiting = std::find_if(waiting_.begin(), waiting_.end(),
                                [operation](const std::shared_ptr<Operation>& o) { return o.get() == operation; });
    if (waiting != waiting_.end()) waiting_.erase(waiting);
  }
  startWaiting();
}

void OperationQueue::cancelAllOperations() {
  // These copies keep the operations alive once both lists are cleared.
  std::vector<std::shared_ptr<Operation>> all(waiting_.begin(), waiting_.end());
  all.insert(all.end(), running_.begin(), running_.end());
  // Detached first, so the cancelled ones start nothing else.
  for (auto& operation : all) operation->queue_ = nullptr;
  waiting_.clear();
  running_.clear();
  for (auto& operation : all) operation->cancel();
}

}  // namespace hostkit
