#ifndef FRAMEWORK_NETWORK_JSONCOMMUNICATIONTASK_H
#define FRAMEWORK_NETWORK_JSONCOMMUNICATIONTASK_H

#include <string>

#include "framework/network/CommunicationTask.h"
#include "framework/network/JsonReply.h"

// A JSON POST to the game's API servers. The request headers offer what the
// client can take ("vl-zip-support", "vl-enc-support"); the body is enciphered
// when the settings ask for it; the reply is deciphered and inflated as its
// headers say. The settings, the user agent and the reply key are copied when
// the task is made, so the worker never reads them while the main thread may
// change them.
class JsonCommunicationTask : public CommunicationTask {
 public:
  JsonCommunicationTask(const char* body, const char* url);

  int begin() override;
  size_t write_data(const char* data, size_t length) override;

  // The request body as sent.
  const std::string& getBody() const { return m_body; }
  // The reply text; a zero byte always follows it.
  const std::string& getReply() const { return m_reply; }

 private:
  static size_t readHeader(char* data, size_t size, size_t count, void* task);
  curl_slist* requestHeaders() const;

  bool m_zipSupport;
  bool m_encSupport;
  bool m_encipherBody;
  std::string m_userAgent;
  std::string m_replyKey;
  std::string m_body;
  std::string m_reply;
  JsonReplyHeaders m_replyHeaders;
};

#endif
