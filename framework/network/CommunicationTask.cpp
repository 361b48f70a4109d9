/*
 * Runs one request on a borrowed libcurl handle and turns the outcome into a status number. A
 * subclass's begin calls prepare first, adds its own options, then calls perform or performForm.
 * During the transfer libcurl calls back into receive, which passes the body to write_data, and
 * into progress, which watches the worker's stop flag.
 */
#include "framework/network/CommunicationTask.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "hostkit/net/TransferPolicy.h"

namespace {

std::atomic<int> nextTaskId{1};

}  // namespace

CommunicationTask::CommunicationTask(const char* url) : m_id(nextTaskId++), m_url(url ? url : "") {
  std::memset(m_errorBuffer, 0, sizeof(m_errorBuffer));
}

CommunicationTask::~CommunicationTask() = default;

int CommunicationTask::prepare() {
  if (!m_curl) {
    m_status = kStatusNotStarted;
    return m_status;
  }
  // The handle still carries the previous task's options, including pointers into that task; the
  // reset drops them but keeps open connections.
  curl_easy_reset(m_curl);
  curl_easy_setopt(m_curl, CURLOPT_URL, m_url.c_str());
  curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, static_cast<long>(m_timeout));
  curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(m_curl, CURLOPT_ERRORBUFFER, m_errorBuffer);
  curl_easy_setopt(m_curl, CURLOPT_IPRESOLVE, CURL_IPRESOLVE_WHATEVER);
  curl_easy_setopt(m_curl, CURLOPT_ACCEPT_ENCODING, "gzip");
  hostkit::applyTransferPolicy(m_curl, m_url);
  curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &CommunicationTask::receive);
  curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(m_curl, CURLOPT_XFERINFOFUNCTION, &CommunicationTask::progress);
  curl_easy_setopt(m_curl, CURLOPT_XFERINFODATA, this);
  // libcurl calls the progress function only when this is 0.
  curl_easy_setopt(m_curl, CURLOPT_NOPROGRESS, 0L);
  return m_status;
}

int CommunicationTask::perform() {
  CURLcode result = curl_easy_perform(m_curl);
  // A time-out, libcurl's code 28, gives 3028.
  m_status = result == CURLE_OK ? 0 : kStatusCurlBase + result;
  return m_status;
}

int CommunicationTask::performForm(curl_mime* form) {
  curl_easy_setopt(m_curl, CURLOPT_MIMEPOST, form);
  perform();
  // The handle outlives the form, so it must let go of it before the free.
  curl_easy_setopt(m_curl, CURLOPT_MIMEPOST, nullptr);
  curl_mime_free(form);
  return m_status;
}

void CommunicationTask::fail(CURLcode code, const char* text) {
  m_status = kStatusCurlBase + code;
  std::snprintf(m_errorBuffer, sizeof(m_errorBuffer), "%s", text);
}

int CommunicationTask::progress(void* task, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const std::atomic<bool>* stop = static_cast<CommunicationTask*>(task)->m_stop;
  // A non-zero return makes libcurl abort the transfer, so the task ends with 3042.
  return stop != nullptr && stop->load() ? 1 : 0;
}

size_t CommunicationTask::receive(char* data, size_t size, size_t count, void* task) {
  return static_cast<CommunicationTask*>(task)->write_data(data, size * count);
}
