#ifndef FRAMEWORK_NETWORK_UPLOADCOMMUNICATIONTASK_H
#define FRAMEWORK_NETWORK_UPLOADCOMMUNICATIONTASK_H

#include <string>

#include "framework/network/CommunicationTask.h"

// A multipart form POST of one file, in a part named "filename" sent with the
// file's name. The reply body is not kept.
class UploadCommunicationTask : public CommunicationTask {
 public:
  UploadCommunicationTask(const char* localPath, const char* url);

  int begin() override;
  size_t write_data(const char* data, size_t length) override;

  const std::string& getLocalPath() const { return m_localPath; }

 private:
  std::string m_localPath;
};

#endif
