#ifndef HOSTKIT_NET_OPERATIONQUEUE_H
#define HOSTKIT_NET_OPERATIONQUEUE_H

#include <deque>
#include <memory>
#include <vector>

namespace hostkit {

class OperationQueue;

// A unit of work that starts, runs on its own (for example a transfer whose
// events arrive on the main loop) and reports its end through finish().
class Operation : public std::enable_shared_from_this<Operation> {
 public:
  virtual ~Operation() = default;
  virtual void start() = 0;
  virtual void cancel() = 0;
  bool isExecuting() const { return executing_; }
  bool isFinished() const { return finished_; }

 protected:
  void markExecuting() { executing_ = true; }
  // Ends the operation once; later calls do nothing.
  void finish();

 private:
  friend class OperationQueue;
  bool executing_ = false;
  bool finished_ = false;
  OperationQueue* queue_ = nullptr;
};

// Runs operations in the order added, no more than `maxConcurrent` at a
// time. Destroying the queue cancels what it still holds. Main thread only.
class OperationQueue {
 public:
  explicit OperationQueue(size_t maxConcurrent) : max_(maxConcurrent) {}
  ~OperationQueue();
  OperationQueue(const OperationQueue&) = delete;
  OperationQueue& operator=(const OperationQueue&) = delete;

  void addOperation(std::shared_ptr<Operation> operation);
  void cancelAllOperations();
  size_t runningCount() const { return running_.size(); }
  size_t waitingCount() const { return waiting_.size(); }

 private:
  friend class Operation;
  void finished(Operation* operation);
  void startWaiting();

  size_t max_;
  std::deque<std::shared_ptr<Operation>> waiting_;
  std::vector<std::shared_ptr<Operation>> running_;
};

}  // namespace hostkit

#endif
