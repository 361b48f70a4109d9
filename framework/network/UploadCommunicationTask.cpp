/*
 * Posts one local file as a multipart form: the part is built on the handle prepare() readies, the
 * finished form goes to performForm(), and reply bytes are counted as taken but dropped.
 */
#include "framework/network/UploadCommunicationTask.h"

UploadCommunicationTask::UploadCommunicationTask(const char* localPath, const char* url)
    : CommunicationTask(url), m_localPath(localPath ? localPath : "") {
  m_channel = 2;
}

int UploadCommunicationTask::begin() {
  if (prepare() != 0) return m_status;
  curl_mime* form = curl_mime_init(m_curl);
  curl_mimepart* part = curl_mime_addpart(form);
  curl_mime_name(part, "filename");
  CURLcode attached = curl_mime_filedata(part, m_localPath.c_str());
  // A file that can't be attached ends the task before any transfer, with the form freed here
  // because performForm() never receives it.
  if (attached != CURLE_OK) {
    curl_mime_free(form);
    fail(attached, curl_easy_strerror(attached));
    return m_status;
  }
  return performForm(form);
}

size_t UploadCommunicationTask::write_data(const char*, size_t length) {
  return length;
}
