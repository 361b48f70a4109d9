#ifndef FRAMEWORK_NETWORK_FILECOMMUNICATIONTASK_H
#define FRAMEWORK_NETWORK_FILECOMMUNICATIONTASK_H

#include <cstdio>
#include <string>

#include "framework/network/CommunicationTask.h"

// A download to a local file (GET, redirects followed). The body goes to a
// temporary file beside the target, which replaces the target only when the
// transfer succeeded with a success status (2xx); otherwise the target is
// left as it was and the status is an error.
class FileCommunicationTask : public CommunicationTask {
 public:
  FileCommunicationTask(const char* localPath, const char* url);
  ~FileCommunicationTask() override;

  int begin() override;
  size_t write_data(const char* data, size_t length) override;

  const std::string& getLocalPath() const { return m_localPath; }

 private:
  void checkReplyStatus();

  std::string m_localPath;
  FILE* m_file = nullptr;
};

#endif
