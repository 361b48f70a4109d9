/*
 * Runs HTTP transfers through libcurl, either blocking the caller or on a worker thread that
 * reports to the main run loop. Both forms fill in a Transfer and pass it to perform, which sets
 * up the handle and turns the outcome into a UrlError. In the threaded form, libcurl's callbacks
 * post events that share the connection's State, and the cancel flag is checked both during the
 * transfer and again as each event is delivered.
 */
#include "hostkit/net/UrlConnection.h"

#include <curl/curl.h>
#include <strings.h>

#include <atomic>
#include <list>
#include <mutex>
#include <thread>

#include "hostkit/app/RunLoop.h"
#include "hostkit/net/CurlGlobal.h"
#include "hostkit/net/TransferPolicy.h"

namespace hostkit {

void UrlRequest::setHeader(const std::string& name, const std::string& value) {
  for (auto& header : headers) {
    // The first match keeps its place and its spelling: setting "accept" over "Accept" changes the
    // value alone.
    if (strcasecmp(header.first.c_str(), name.c_str()) == 0) {
      header.second = value;
      return;
    }
  }
  headers.emplace_back(name, value);
}

std::string UrlRequest::header(const std::string& name) const {
  for (const auto& header : headers)
    if (strcasecmp(header.first.c_str(), name.c_str()) == 0) return header.second;
  // An absent header and one with an empty value look the same to the caller.
  return "";
}

// Shared by the connection, its worker and the queued events, so it outlives a dropped
// UrlConnection. The cancel flag has its own shared pointer so that TransferThreads can hold it
// without the rest.
struct UrlConnection::State {
  UrlRequest request;
  Delegate delegate;
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  // Main thread only: whether the response was delivered.
  bool responded = false;
};

namespace {

// What one perform call works on. The blocking form leaves the callbacks and the cancel flag null,
// so its body collects here and it cannot be cancelled.
struct Transfer {
  const UrlRequest* request;
  const std::atomic<bool>* cancelled = nullptr;
  std::function<void(long)> onResponse;  // worker thread
  std::function<void(std::string)> onData;
  long status = 0;
  bool responded = false;
  std::string body;  // when no onData
  CURL* curl = nullptr;

  // Called for each body chunk and once more after success, but reports only the first time. It
  // reads the status from the handle, so it must run before the handle is cleaned up.
  void respond() {
    if (responded) return;
    responded = true;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (onResponse) onResponse(status);
  }
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  transfer->respond();
  // Copied because libcurl's buffer is valid only during this call.
  std::string chunk(data, size * count);
  if (transfer->onData)
    transfer->onData(std::move(chunk));
  else
    transfer->body += chunk;
  // Any other count would make libcurl abort the transfer with a write error.
  return size * count;
}

int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* transfer = static_cast<Transfer*>(user);
  // A nonzero return makes libcurl abort, which is how a cancel ends a running transfer.
  return transfer->cancelled && transfer->cancelled->load() ? 1 : 0;
}

UrlError perform(Transfer& transfer, bool& ok) {
  const UrlRequest& request = *transfer.request;
  CURL* curl = curl_easy_init();
  transfer.curl = curl;
  ok = false;
  if (!curl) return UrlError{"NSURLErrorDomain", -1, "the transfer could not be set up"};
  char errorText[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  // Keeps libcurl from using signals for timeouts, which do not mix with several threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  applyTransferPolicy(curl, request.url);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  // The default of 60 becomes 60000 ms; zero or less sets no limit.
  if (request.timeout > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout * 1000));
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  if (request.method == "POST" || !request.body.empty()) {
    // libcurl does not copy this buffer, so the request must stay unchanged until perform returns.
    // The explicit size lets the body contain zero bytes, and an empty POST still goes out as one.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  curl_slist* headers = nullptr;
  for (const auto& header : request.headers) headers = curl_slist_append(headers, (header.first + ": " + header.second).c_str());
  if (request.cachePolicy == CachePolicy::ReloadIgnoringCache) headers = curl_slist_append(headers, "Cache-Control: no-cache");
  // A name with no value removes the "Expect: 100-continue" libcurl may add for larger bodies, and
  // the wait that comes with it.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) transfer.respond();  // a reply without a body
  // The handle uses this list during the transfer, so it is freed only afterwards.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  transfer.curl = nullptr;
  ok = code == CURLE_OK;
  if (ok) return UrlError{};
  // A timeout gives -1001; other failures subtract curl's code, so an unresolved host (6) gives
  // -1006.
  long errorCode = code == CURLE_OPERATION_TIMEDOUT ? -1001 : -1000 - static_cast<long>(code);
  return UrlError{"NSURLErrorDomain", errorCode, errorText[0] ? errorText : curl_easy_strerror(code)};
}

// The transfer threads. At exit every one still running is cancelled and
// joined, so none outlives the process's own teardown.
class TransferThreads {
 public:
  static TransferThreads& shared() {
    RunLoop::main();  // made first, so it outlives the threads that post to it
    static TransferThreads threads;
    return threads;
  }
  void run(std::shared_ptr<std::atomic<bool>> cancelled, std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Finished threads are joined on each new start, so they do not pile up. Done is the last
    // thing a worker sets, so these joins hardly wait.
    for (auto it = running_.begin(); it != running_.end();) {
      if (it->done->load()) {
        it->thread.join();
        it = running_.erase(it);
      } else {
        ++it;
      }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    running_.push_back(Entry{cancelled, done, std::thread([work = std::move(work), done] {
                               work();
                               done->store(true);
                             })});
  }
  ~TransferThreads() {
    std::lock_guard<std::mutex> lock(mutex_);
    // All are flagged before the first join, so the transfers wind down together instead of one
    // after another.
    for (auto& entry : running_) entry.cancelled->store(true);
    for (auto& entry : running_) entry.thread.join();
  }

 private:
  struct Entry {
    std::shared_ptr<std::atomic<bool>> cancelled;
    std::shared_ptr<std::atomic<bool>> done;
    std::thread thread;
  };
  std::mutex mutex_;
  std::list<Entry> running_;
};

}  // namespace

std::shared_ptr<UrlConnection> UrlConnection::start(const UrlRequest& request, Delegate delegate) {
  auto state = std::make_shared<State>();
  state->request = request;
  state->delegate = std::move(delegate);
  curlGlobalInitOnce();  // here, before the transfer thread starts
  // Each event is posted to the main loop and dropped there once cancelled.
  auto post = [state](std::function<void(State&)> event) {
    RunLoop::main().post([state, event] {
      // Checked at delivery, so a cancel on the main thread also drops events already queued.
      if (!state->cancelled->load()) event(*state);
    });
  };
  TransferThreads::shared().run(state->cancelled, [state, post] {
    Transfer transfer;
    transfer.request = &state->request;
    transfer.cancelled = state->cancelled.get();
    transfer.onResponse = [post](long status) {
      post([status](State& s) {
        s.responded = true;
        if (s.delegate.didReceiveResponse) s.delegate.didReceiveResponse(status);
      });
    };
    transfer.onData = [post](std::string bytes) {
      post([bytes = std::move(bytes)](State& s) {
        if (s.delegate.didReceiveData) s.delegate.didReceiveData(bytes);
      });
    };
    bool ok = false;
    UrlError error = perform(transfer, ok);
    // Queued after perform returns, behind the response and data events. The failure that a cancel
    // causes is dropped like any other event.
    post([ok, error](State& s) {
      if (ok && s.delegate.didFinishLoading) s.delegate.didFinishLoading();
      if (!ok && s.delegate.didFail) s.delegate.didFail(error);
    });
  });
  return std::shared_ptr<UrlConnection>(new UrlConnection(state));
}

void UrlConnection::cancel() { state_->cancelled->store(true); }

bool UrlConnection::isCancelled() const { return state_->cancelled->load(); }

// Dropping the connection does not cancel it: the worker and its events hold the state themselves.
UrlConnection::~UrlConnection() = default;

UrlConnection::Result UrlConnection::sendSynchronousRequest(const UrlRequest& request) {
  curlGlobalInitOnce();
  Transfer transfer;
  transfer.request = &request;
  Result result;
  // Here ok means the exchange completed, so a 404 reply gives ok true with status 404.
  result.error = perform(transfer, result.ok);
  result.status = transfer.status;
  result.body = std::move(transfer.body);
  return result;
}

}  // namespace hostkit
