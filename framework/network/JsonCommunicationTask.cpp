/*
 * Posts a JSON body and leaves the decoded reply text in m_reply. The constructor copies the
 * settings and enciphers the body if needed, so begin can work from the task's own members on the
 * worker thread. During the transfer write_data gathers the raw body and readHeader the reply
 * headers; only after a successful transfer does decodeJsonReply rework the body in place.
 */
#include "framework/network/JsonCommunicationTask.h"

#include "framework/crypto/PlatformTool.h"
#include "framework/head/AppInformation.h"

JsonCommunicationTask::JsonCommunicationTask(const char* body, const char* url) : CommunicationTask(url) {
  AppInformation* settings = AppInformation::getInstance();
  m_zipSupport = settings->vl_zip_support;
  m_encSupport = settings->vl_enc_support;
  m_encipherBody = settings->vl_enc_support && settings->epush;
  m_userAgent = settings->getValue("vl-agent");
  m_replyKey = settings->get_key(1);
  std::string text = body ? body : "";
  m_body = m_encipherBody ? PlatformTool::aes_encrypt_base64_encode(text, settings->get_key(0)) : text;
}

curl_slist* JsonCommunicationTask::requestHeaders() const {
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type:application/json;charset=UTF-8");
  if (m_zipSupport) {
    headers = curl_slist_append(headers, "vl-zip-support: 1");
    // With no value after the colon, libcurl leaves out the Accept-Encoding header that prepare
    // asked for.
    headers = curl_slist_append(headers, "Accept-Encoding: ");
  }
  // 2 goes with an enciphered request body, 1 with a plain one.
  if (m_encSupport) headers = curl_slist_append(headers, m_encipherBody ? "vl-enc-support: 2" : "vl-enc-support: 1");
  if (!m_userAgent.empty()) headers = curl_slist_append(headers, ("User-Agent: " + m_userAgent).c_str());
  return headers;
}

int JsonCommunicationTask::begin() {
  if (prepare() != 0) return m_status;
  curl_slist* headers = requestHeaders();
  curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, headers);
  // libcurl does not copy these bytes, so m_body must stay unchanged until perform returns.
  curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, m_body.data());
  curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_body.size()));
  curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, &JsonCommunicationTask::readHeader);
  curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, this);
  perform();
  // Detached before the free, since the handle goes on to the next task.
  curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, nullptr);
  curl_slist_free_all(headers);
  if (m_status != 0) return m_status;

  switch (decodeJsonReply(m_replyHeaders, m_replyKey, &m_reply)) {
    case JsonReplyOutcome::kDecoded:
      break;
    case JsonReplyOutcome::kUndecipherable:
      // CURLE_BAD_CONTENT_ENCODING is 61, so all three decoding failures give status 3061 and
      // differ only in their text.
      fail(CURLE_BAD_CONTENT_ENCODING, "reply could not be deciphered");
      break;
    case JsonReplyOutcome::kLengthMismatch:
      fail(CURLE_BAD_CONTENT_ENCODING, "reply length header does not fit the reply");
      break;
    case JsonReplyOutcome::kUninflatable:
      fail(CURLE_BAD_CONTENT_ENCODING, "reply could not be inflated");
      break;
  }
  return m_status;
}

size_t JsonCommunicationTask::write_data(const char* data, size_t length) {
  m_reply.append(data, length);
  return length;
}

size_t JsonCommunicationTask::readHeader(char* data, size_t size, size_t count, void* task) {
  static_cast<JsonCommunicationTask*>(task)->m_replyHeaders.readLine(data, size * count);
  return size * count;
}
