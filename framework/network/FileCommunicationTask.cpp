/*
 * Streams a reply body to a temporary file with a random suffix and renames it over the target
 * once the transfer, the reply status and the file close have all succeeded. A failure after the
 * file is opened removes it again.
 */
#include "framework/network/FileCommunicationTask.h"

#include <cstdlib>

FileCommunicationTask::FileCommunicationTask(const char* localPath, const char* url)
    : CommunicationTask(url), m_localPath(localPath ? localPath : "") {
  m_channel = 1;
  m_timeout = 100000;
}

FileCommunicationTask::~FileCommunicationTask() {
  if (m_file) std::fclose(m_file);
}

int FileCommunicationTask::begin() {
  if (prepare() != 0) return m_status;
  char temporary[4096];
  std::snprintf(temporary, sizeof(temporary), "%s.%d", m_localPath.c_str(), std::rand());
  m_file = std::fopen(temporary, "wb");
  if (!m_file) {
    std::printf("ERROR: can not open file for write, [%s]\n", temporary);
    m_status = kStatusNotStarted;
    return m_status;
  }
  curl_easy_setopt(m_curl, CURLOPT_FOLLOWLOCATION, 1L);
  perform();
  // By default libcurl counts a 404 as a completed transfer; this turns it into status 3022.
  if (m_status == 0) checkReplyStatus();
  // Closing flushes buffered data, so a full disk may show up only here.
  bool written = std::fclose(m_file) == 0;
  // Keeps the destructor from closing the file again.
  m_file = nullptr;
  if (m_status == 0 && !written) fail(CURLE_WRITE_ERROR, "can not write the downloaded file");
  if (m_status == 0 && std::rename(temporary, m_localPath.c_str()) != 0) {
    fail(CURLE_WRITE_ERROR, "can not move the downloaded file into place");
  }
  if (m_status != 0) std::remove(temporary);
  return m_status;
}

void FileCommunicationTask::checkReplyStatus() {
  long code = 0;
  curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &code);
  if (code >= 200 && code < 300) return;
  char text[64];
  std::snprintf(text, sizeof(text), "The requested URL returned error: %ld", code);
  fail(CURLE_HTTP_RETURNED_ERROR, text);
}

size_t FileCommunicationTask::write_data(const char* data, size_t length) {
  // A short write returns fewer bytes than were given, which makes libcurl fail the transfer.
  return std::fwrite(data, 1, length, m_file);
}
