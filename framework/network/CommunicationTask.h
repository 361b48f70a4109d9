#ifndef FRAMEWORK_NETWORK_COMMUNICATIONTASK_H
#define FRAMEWORK_NETWORK_COMMUNICATIONTASK_H

#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <string>

// One HTTP request of the task queue. Made on the main thread, performed by
// the worker of its channel, read back on the main thread once finished.
//
// Status: 0 success (also before the task has run), 1 the request could not
// be started, 3000 + libcurl's code when libcurl failed.
class CommunicationTask {
 public:
  static const int kStatusNotStarted = 1;
  static const int kStatusCurlBase = 3000;

  explicit CommunicationTask(const char* url);
  virtual ~CommunicationTask();
  CommunicationTask(const CommunicationTask&) = delete;
  CommunicationTask& operator=(const CommunicationTask&) = delete;

  // Performs the request on the worker thread; returns the status.
  virtual int begin() = 0;
  // Takes a chunk of the reply body; returns the number of bytes taken.
  virtual size_t write_data(const char* data, size_t length) = 0;

  // The worker's libcurl handle, reused from task to task, and the worker's
  // stop flag: once set, a transfer under way is abandoned.
  void attachHandle(CURL* handle, const std::atomic<bool>* stop = nullptr) {
    m_curl = handle;
    m_stop = stop;
  }

  int getID() const { return m_id; }
  int getChannel() const { return m_channel; }
  void setChannel(int channel) { m_channel = channel; }
  bool isAutoRemove() const { return m_autoRemove; }
  void setAutoRemove(bool autoRemove) { m_autoRemove = autoRemove; }
  const std::string& getURL() const { return m_url; }
  int getStatus() const { return m_status; }
  int getTimeout() const { return m_timeout; }
  void setTimeout(int milliseconds) { m_timeout = milliseconds; }
  const char* getErrorMessage() const { return m_errorBuffer; }

 protected:
  // Resets the handle and sets the options every request shares; status 1
  // when there is no handle. Returns the status.
  int prepare();
  // Runs the request and sets the status from libcurl's result.
  int perform();
  // Runs the request with the form as its multipart body, then frees the form.
  int performForm(curl_mime* form);
  // Ends the task with a failure of our own, described in the error text.
  void fail(CURLcode code, const char* text);

  static size_t receive(char* data, size_t size, size_t count, void* task);
  static int progress(void* task, curl_off_t, curl_off_t, curl_off_t, curl_off_t);

  CURL* m_curl = nullptr;
  const std::atomic<bool>* m_stop = nullptr;
  int m_id;
  int m_channel = 0;
  bool m_autoRemove = false;
  std::string m_url;
  int m_status = 0;
  int m_timeout = 30000;
  char m_errorBuffer[CURL_ERROR_SIZE];
};

#endif
