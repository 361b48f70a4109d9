#include "hostkit/foundation/NotificationCenter.h"

#include <vector>

namespace hostkit {

NotificationCenter& NotificationCenter::defaultCenter() {
  // Never destroyed: objects that outlive main may still reach it.
  static NotificationCenter* instance = new NotificationCenter();
  return *instance;
}

NotificationCenter::Token NotificationCenter::addObserver(const std::string& name, Observer observer) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Token token = nextToken_++;
  observers_.emplace(token, Entry{name, std::move(observer)});
  return token;
}

void NotificationCenter::removeObserver(Token token) {
  std::lock_guard<std::mutex> lock(mutex_);
  observers_.erase(token);
}

void NotificationCenter::post(const std::string& name) {
  std::vector<Token> tokens;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [token, entry] : observers_) {
      if (entry.name == name) tokens.push_back(token);
    }
  }
  // Each observer is looked up again: one removed by an earlier observer
  // is not called.
  for (Token token : tokens) {
    Observer observer;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = observers_.find(token);
      if (it == observers_.end()) continue;
      observer = it->second.observer;
    }
    observer();
  }
}

}  // namespace hostkit
