#ifndef FRAMEWORK_NETWORK_POSTCOMMUNICATIONTASK_H
#define FRAMEWORK_NETWORK_POSTCOMMUNICATIONTASK_H

#include <map>
#include <string>

#include "framework/network/CommunicationTask.h"

// A multipart form POST, one part per field in name order. The reply body is
// not kept.
class PostCommunicationTask : public CommunicationTask {
 public:
  explicit PostCommunicationTask(const char* url);

  // A later value for the same name replaces the earlier.
  void addField(const char* name, const char* value);

  int begin() override;
  size_t write_data(const char* data, size_t length) override;

 private:
  std::map<std::string, std::string> m_fields;
};

#endif
