#ifndef HOSTKIT_NET_URLCONNECTION_H
#define HOSTKIT_NET_URLCONNECTION_H

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hostkit {

enum class CachePolicy { UseProtocolCache, ReloadIgnoringCache };

struct UrlRequest {
  std::string url;
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  double timeout = 60;  // seconds of the whole transfer
  // Headless there is no shared cache: every policy loads from the network,
  // and ReloadIgnoringCache also asks proxies not to serve a stored reply.
  CachePolicy cachePolicy = CachePolicy::UseProtocolCache;

  // Sets or replaces a header (names compare without case).
  void setHeader(const std::string& name, const std::string& value);
  std::string header(const std::string& name) const;
};

struct UrlError {
  std::string domain;
  long code = 0;
  std::string description;
};

// One HTTP(S) transfer on its own thread; every event arrives on the main
// run loop, in order: the response, data, then finish or failure. TLS peers
// are verified (against SSL_CERT_FILE when set); redirects stay on http and
// https and never step down from https. After cancel no event arrives.
class UrlConnection {
 public:
  struct Delegate {
    std::function<void(long status)> didReceiveResponse;
    std::function<void(const std::string& bytes)> didReceiveData;
    std::function<void()> didFinishLoading;
    std::function<void(const UrlError&)> didFail;
  };

  static std::shared_ptr<UrlConnection> start(const UrlRequest& request, Delegate delegate);
  void cancel();
  bool isCancelled() const;

  struct Result {
    long status = 0;
    std::string body;
    bool ok = false;  // the transfer completed (any status)
    UrlError error;
  };
  // The blocking form: runs the transfer on the calling thread.
  static Result sendSynchronousRequest(const UrlRequest& request);

  ~UrlConnection();

 private:
  struct State;
  explicit UrlConnection(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace hostkit

#endif
