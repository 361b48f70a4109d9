/*
 * Signs a user in to a microblog service and sends API requests with the resulting token. logIn
 * opens a page, and approveAuthorization trades its code for a token, which fills the public
 * fields that request and isLoggedIn read. A non-null page_ means a sign-in awaits its answer; the
 * first answer closes it, and later ones are ignored. Both the token exchange and the requests go
 * through send, which keeps each running transfer in transfers_ so that the destructor can cancel
 * it. Outcomes reach the caller through the optional delegate callbacks.
 */
#include "hostkit/services/MicroblogClient.h"

#include <algorithm>
#include <cstdint>

#include "hostkit/app/Clock.h"
#include "hostkit/net/FormEncoding.h"
#include "hostkit/net/UrlConnection.h"
#include "hostkit/services/MicroblogSignInPage.h"
#include "hostkit/ui/views/WebView.h"
#include "hostkit/ui/views/Window.h"

namespace hostkit {

namespace {

bool isTokenError(long code) { return (code >= 21314 && code <= 21317) || code == 21327 || code == 21332; }

// Builds one part per field, then the picture. In each part an empty line ends the headers, and
// the boundary with a trailing "--" ends the body. The picture is appended as raw bytes, zero
// bytes included.
std::string multipart(const std::string& boundary, const MicroblogClient::Parameters& fields,
                      const std::string& picture) {
  std::string body;
  for (const auto& field : fields)
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + field.first + "\"\r\n\r\n" +
            field.second + "\r\n";
  body += "--" + boundary +
          "\r\nContent-Disposition: form-data; name=\"pic\"; filename=\"pic\"\r\n"
          "Content-Type: application/octet-stream\r\n\r\n" +
          picture + "\r\n--" + boundary + "--\r\n";
  return body;
}

}  // namespace

std::optional<MicroblogToken> parseMicroblogToken(const std::string& reply) {
  // With exceptions off, bad JSON gives a discarded value, which is not an object and so is
  // refused by the next line.
  auto token = nlohmann::json::parse(reply, nullptr, false);
  if (!token.is_object()) return std::nullopt;
  auto text = [&](const char* key) { return token.contains(key) && token[key].is_string(); };
  // Types are checked before get, which would throw on a mismatch. An expires_in of 3600 passes,
  // the text "3600" does not.
  if (!text("access_token") || !text("uid") || !token.contains("expires_in") ||
      !token["expires_in"].is_number_integer())
    return std::nullopt;
  MicroblogToken out;
  out.accessToken = token["access_token"].get<std::string>();
  out.userID = token["uid"].get<std::string>();
  out.expiresIn = token["expires_in"].get<std::int64_t>();
  // A refresh token of another type is treated as absent and does not spoil the reply.
  if (text("refresh_token")) out.refreshToken = token["refresh_token"].get<std::string>();
  if (out.accessToken.empty() || out.userID.empty() || out.expiresIn < 0) return std::nullopt;
  return out;
}

MicroblogReply parseMicroblogReply(const std::string& reply) {
  MicroblogReply out;
  out.result = nlohmann::json::parse(reply, nullptr, false);
  // A discarded value is no real JSON value, so it becomes null before it reaches the delegate.
  if (out.result.is_discarded()) out.result = nullptr;
  if (out.result.is_object() && out.result.contains("error_code") && out.result["error_code"].is_number_integer())
    out.tokenError = isTokenError(out.result["error_code"].get<long>());
  return out;
}

MicroblogClient::MicroblogClient(std::string appKey, std::string appSecret, std::string redirectUri,
                                 Endpoints endpoints, Delegate delegate)
    : appKey_(std::move(appKey)),
      appSecret_(std::move(appSecret)),
      redirectUri_(std::move(redirectUri)),
      endpoints_(std::move(endpoints)),
      delegate_(std::move(delegate)) {}

MicroblogClient::~MicroblogClient() {
  // No answer may reach a client that is gone.
  for (auto& transfer : transfers_) transfer->cancel();
  closePage();
}

// The expiry second itself counts as expired, and so does the initial 0 before any sign-in.
bool MicroblogClient::isAuthorizeExpired() const { return Clock::shared().now().seconds >= expirationDate; }

void MicroblogClient::logIn() {
  // A page still open from an earlier call is dropped without a cancel callback.
  closePage();
  // Without a key window the page gets a fallback size and is not attached to any window, yet
  // page_ is set, so the authorisation can still be answered.
  const Rect frame = Window::keyWindow() ? Window::keyWindow()->bounds() : Rect{0, 0, 320, 480};
  page_ = std::make_shared<MicroblogSignInPage>(frame, [this] { cancelAuthorization(); });
  page_->webView().loadRequest(
      endpoints_.authorizeUrl + "?" +
      formEncode(
          {{"client_id", appKey_}, {"redirect_uri", redirectUri_}, {"response_type", "code"}, {"display", "mobile"}}));
  if (Window* window = Window::keyWindow()) window->addSubview(page_);
}

void MicroblogClient::closePage() {
  if (!page_) return;
  // A finger may still hold the page: it no longer reaches this client.
  page_->disarm();
  page_->removeFromSuperview();
  page_.reset();
}

WebView* MicroblogClient::authorizationPage() const { return page_ ? &page_->webView() : nullptr; }

void MicroblogClient::approveAuthorization(const std::string& code) {
  if (!page_) return;
  // Closed before the exchange starts, so a second approval or a late cancel finds no page and
  // does nothing.
  closePage();
  const std::string body = formEncode({{"client_id", appKey_},
                                       {"client_secret", appSecret_},
                                       {"grant_type", "authorization_code"},
                                       {"code", code},
                                       {"redirect_uri", redirectUri_}});
  send(endpoints_.tokenUrl, "POST", "application/x-www-form-urlencoded", body,
       [this](long status, const std::string& reply, const std::string& error) {
         std::optional<MicroblogToken> token =
             error.empty() && status < 400 ? parseMicroblogToken(reply) : std::nullopt;
         if (!token) {
           if (delegate_.logInFailed) delegate_.logInFailed(error.empty() ? "the token reply was refused" : error);
           return;
         }
         accessToken = token->accessToken;
         userID = token->userID;
         // Far-future expiries are held to the 64-bit range rather than wrapping.
         const std::int64_t now = Clock::shared().now().seconds;
         // The subtraction cannot overflow as the addition could: at now = 1000, 3600 gives 4600,
         // while any expiresIn above INT64_MAX - 1000 gives INT64_MAX. The fields are set before
         // didLogIn, so the delegate already sees the new sign-in.
         expirationDate = token->expiresIn > INT64_MAX - now ? INT64_MAX : now + token->expiresIn;
         refreshToken = token->refreshToken;
         if (delegate_.didLogIn) delegate_.didLogIn();
       });
}

void MicroblogClient::cancelAuthorization() {
  if (!page_) return;
  closePage();
  if (delegate_.logInCancelled) delegate_.logInCancelled();
}

void MicroblogClient::failAuthorization(const std::string& error) {
  if (!page_) return;
  closePage();
  if (delegate_.logInFailed) delegate_.logInFailed(error);
}

void MicroblogClient::logOut() {
  userID.clear();
  accessToken.clear();
  refreshToken.clear();
  expirationDate = 0;
  if (delegate_.didLogOut) delegate_.didLogOut();
}

void MicroblogClient::request(const std::string& path, const Parameters& parameters, const std::string& method,
                              const std::string& pictureBytes) {
  Parameters fields = parameters;
  // Added to a copy, after the caller's parameters, so the caller's list is untouched.
  fields.emplace_back("access_token", accessToken);
  std::string url = endpoints_.apiUrl + path;
  std::string body, contentType;
  // GET is tested first, so picture bytes passed with it are not sent.
  if (method == "GET") {
    url += "?" + formEncode(fields);
  } else if (!pictureBytes.empty()) {
    const std::string boundary = "----gameshell-microblog-boundary";
    contentType = "multipart/form-data; boundary=" + boundary;
    body = multipart(boundary, fields, pictureBytes);
  } else {
    contentType = "application/x-www-form-urlencoded";
    body = formEncode(fields);
  }
  send(url, method, contentType, body, [this, url](long status, const std::string& reply, const std::string& error) {
    MicroblogReply parsed = parseMicroblogReply(reply);
    // An error code inside a reply with a status below 400 does not raise accessTokenInvalid; the
    // delegate finds it in the result.
    if (error.empty() && status < 400) {
      if (delegate_.requestFinished) delegate_.requestFinished(url, parsed.result);
      return;
    }
    // An invalid token is reported first, and requestFailed follows for the same request.
    if (parsed.tokenError && delegate_.accessTokenInvalid) delegate_.accessTokenInvalid();
    if (delegate_.requestFailed)
      delegate_.requestFailed(url, error.empty() ? "status " + std::to_string(status) : error);
  });
}

void MicroblogClient::send(const std::string& url, const std::string& method, const std::string& contentType,
                           std::string body, std::function<void(long, const std::string&, const std::string&)> done) {
  UrlRequest request;
  request.url = url;
  request.method = method;
  request.timeout = 30;
  if (!contentType.empty()) request.setHeader("Content-Type", contentType);
  request.body = std::move(body);
  // Shared by the callbacks below: the status comes first, then the body grows piece by piece
  // until the transfer ends.
  struct Reply {
    long status = 0;
    std::string body;
  };
  auto reply = std::make_shared<Reply>();
  auto finish = [this, done](UrlConnection* self, long status, const std::string& body, const std::string& error) {
    // The transfer leaves the list before done runs, so a delegate callback that starts another
    // request works on an up-to-date list.
    transfers_.erase(std::remove_if(transfers_.begin(), transfers_.end(),
                                    [self](const auto& transfer) { return transfer.get() == self; }),
                     transfers_.end());
    done(status, body, error);
  };
  // The callbacks must name their connection before start has returned it, so they share a slot
  // that is filled afterwards. It is weak so that the callbacks do not keep the connection alive.
  auto connection = std::make_shared<std::weak_ptr<UrlConnection>>();
  UrlConnection::Delegate delegate;
  delegate.didReceiveResponse = [reply](long status) { reply->status = status; };
  delegate.didReceiveData = [reply](const std::string& bytes) { reply->body += bytes; };
  delegate.didFinishLoading = [reply, finish, connection] {
    finish(connection->lock().get(), reply->status, reply->body, "");
  };
  delegate.didFail = [finish, connection](const UrlError& error) {
    // The error text must not be empty, because the done handlers take an empty error for a
    // completed transfer.
    finish(connection->lock().get(), 0, "", error.description.empty() ? "transfer failed" : error.description);
  };
  transfers_.push_back(UrlConnection::start(request, delegate));
  *connection = transfers_.back();
}

}  // namespace hostkit
