/*
 * Sends named fields as a multipart form, on channel 2 unless changed, and discards the reply
 * body.
 */
#include "framework/network/PostCommunicationTask.h"

PostCommunicationTask::PostCommunicationTask(const char* url) : CommunicationTask(url) {
  m_channel = 2;
}

void PostCommunicationTask::addField(const char* name, const char* value) {
  // Adding a name again replaces its value.
  m_fields[name ? name : ""] = value ? value : "";
}

int PostCommunicationTask::begin() {
  if (prepare() != 0) return m_status;
  curl_mime* form = curl_mime_init(m_curl);
  for (const auto& field : m_fields) {
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, field.first.c_str());
    curl_mime_data(part, field.second.data(), field.second.size());
  }
  return performForm(form);
}

size_t PostCommunicationTask::write_data(const char*, size_t length) {
  // The full length is reported because anything less makes libcurl fail the transfer.
  return length;
}
