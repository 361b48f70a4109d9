#ifndef HOSTKIT_FOUNDATION_OBSERVABLE_H
#define HOSTKIT_FOUNDATION_OBSERVABLE_H

#include <functional>
#include <map>
#include <memory>

namespace hostkit {

// A value whose changes are told to subscribers. A subscription ends when
// its owner dies, when it is cancelled, or when the property dies, whichever
// comes first; nothing is called after that. Main thread only.
template <class T>
class Observable {
 public:
  using Callback = std::function<void(const T&)>;

 private:
  struct Entry {
    std::weak_ptr<const void> owner;
    Callback callback;
  };
  struct State {
    std::map<int, Entry> entries;
    int next = 0;
  };

 public:
  // A handle on one subscription; copies share it.
  class Subscription {
   public:
    Subscription() = default;
    bool isActive() const {
      auto state = state_.lock();
      return state && state->entries.count(id_) && !state->entries.at(id_).owner.expired();
    }
    void cancel() {
      if (auto state = state_.lock()) state->entries.erase(id_);
    }

   private:
    friend class Observable;
    Subscription(std::weak_ptr<State> state, int id) : state_(std::move(state)), id_(id) {}
    std::weak_ptr<State> state_;
    int id_ = 0;
  };

  Observable() = default;
  explicit Observable(T value) : value_(std::move(value)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& get() const { return value_; }
  // Every live subscriber hears the new value, even when it is unchanged.
  void set(T value) {
    value_ = std::move(value);
    auto entries = state_->entries;
    for (auto& entry : entries) {
      auto owner = entry.second.owner.lock();
      if (!owner) {
        state_->entries.erase(entry.first);
        continue;
      }
      if (state_->entries.count(entry.first)) entry.second.callback(value_);
    }
  }
  // `owner` is held weakly; the callback runs only while it lives.
  Subscription subscribe(const std::weak_ptr<const void>& owner, Callback callback) {
    const int id = ++state_->next;
    state_->entries[id] = Entry{owner, std::move(callback)};
    return Subscription(state_, id);
  }
  // Subscriptions whose owner still lives.
  size_t subscriberCount() const {
    size_t count = 0;
    for (auto& entry : state_->entries) count += !entry.second.owner.expired();
    return count;
  }

 private:
  T value_{};
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace hostkit

#endif
