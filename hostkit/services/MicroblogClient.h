#ifndef HOSTKIT_SERVICES_MICROBLOGCLIENT_H
#define HOSTKIT_SERVICES_MICROBLOGCLIENT_H

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace hostkit {

class MicroblogSignInPage;
class UrlConnection;
class WebView;

// A usable token reply: texts "access_token" and "uid" and an integer
// "expires_in" (seconds); "refresh_token" is optional.
struct MicroblogToken {
  std::string accessToken;
  std::string userID;
  std::int64_t expiresIn = 0;
  std::string refreshToken;
};
std::optional<MicroblogToken> parseMicroblogToken(const std::string& reply);

// A request reply as the delegate gets it: the JSON value, null for no JSON;
// `tokenError` when it carries an error code that ends the authorisation.
struct MicroblogReply {
  nlohmann::json result;
  bool tokenError = false;
};
MicroblogReply parseMicroblogReply(const std::string& reply);

// The local microblog client. Its formats, all JSON replies:
// - authorisation: the sign-in page in the key window, whose web view loads
//   "<authorize>?client_id=K&redirect_uri=R&response_type=code&display=mobile";
//   the page's answer (the test driver: approve with a code, cancel, fail)
//   closes it, and so does its cancel control (or Escape), as a cancel;
// - token exchange: form POST to <token> with client_id, client_secret,
//   grant_type=authorization_code, code and redirect_uri; the reply holds
//   "access_token", "expires_in" (seconds from now), "uid" and "refresh_token";
// - requests: <api> + path; GET with the parameters in the query, POST as a
//   form, or as multipart/form-data when a file part (the picture "pic") is
//   given; "access_token" is added to the parameters.
// A reply whose status is 400 or more, or a transfer that fails, is a failed
// request; error codes 21314-21317, 21327 and 21332 in such a reply mean the
// token is no longer valid. Main thread only.
class MicroblogClient {
 public:
  struct Delegate {
    std::function<void()> didLogIn;
    std::function<void()> didLogOut;
    std::function<void()> logInCancelled;
    std::function<void(const std::string& error)> logInFailed;
    std::function<void()> accessTokenInvalid;
    // The request's full URL and its reply (null when it is no JSON).
    std::function<void(const std::string& url, const nlohmann::json& result)> requestFinished;
    std::function<void(const std::string& url, const std::string& error)> requestFailed;
  };
  struct Endpoints {
    std::string authorizeUrl;
    std::string tokenUrl;
    std::string apiUrl;  // ends with "/"
  };
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  MicroblogClient(std::string appKey, std::string appSecret, std::string redirectUri, Endpoints endpoints,
                  Delegate delegate);
  ~MicroblogClient();
  MicroblogClient(const MicroblogClient&) = delete;
  MicroblogClient& operator=(const MicroblogClient&) = delete;

  std::string userID;
  std::string accessToken;
  std::int64_t expirationDate = 0;  // seconds since 1970
  std::string refreshToken;

  bool isLoggedIn() const { return !userID.empty() && !accessToken.empty(); }
  bool isAuthorizeExpired() const;
  void logIn();
  // Forgets the authorisation and tells the delegate.
  void logOut();
  void request(const std::string& path, const Parameters& parameters, const std::string& method,
               const std::string& pictureBytes = "");

  // Test driver for the authorisation page: its web view, null when closed.
  WebView* authorizationPage() const;
  void approveAuthorization(const std::string& code);
  void cancelAuthorization();
  void failAuthorization(const std::string& error);

 private:
  void closePage();
  void send(const std::string& url, const std::string& method, const std::string& contentType, std::string body,
            std::function<void(long status, const std::string& body, const std::string& error)> done);

  std::string appKey_, appSecret_, redirectUri_;
  Endpoints endpoints_;
  Delegate delegate_;
  std::shared_ptr<MicroblogSignInPage> page_;
  std::vector<std::shared_ptr<UrlConnection>> transfers_;
};

}  // namespace hostkit

#endif
