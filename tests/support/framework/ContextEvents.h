#ifndef TESTS_SUPPORT_FRAMEWORK_CONTEXTEVENTS_H
#define TESTS_SUPPORT_FRAMEWORK_CONTEXTEVENTS_H

#include <string>
#include <vector>

#include "crane2d/cocoa/CCObject.h"

class VLEvent;

namespace testsupport {

// Records the context dispatcher's events of the given types, in order, as
// "type:text" (text events) or "type:" (others), while it lives.
class ContextEvents : public crane2d::CCObject {
 public:
  explicit ContextEvents(const std::vector<int>& types);
  ~ContextEvents() override;
  void onEvent(VLEvent* event);
  std::vector<std::string> seen;

 private:
  std::vector<int> types_;
};

// The record of an event as ContextEvents writes it.
std::string eventRecord(int type, const std::string& text = "");

}  // namespace testsupport

#endif
