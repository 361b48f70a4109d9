// The one transfer policy on a bare libcurl handle: peers verified against the
// trust store, web protocols only, and no step down from https to http.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "hostkit/net/CurlGlobal.h"
#include "hostkit/net/TransferPolicy.h"
#include "tests/support/hostkit/HttpPeer.h"
#include "tests/support/hostkit/TestCertificates.h"

namespace {

using nlohmann::json;

// Fetches the URL with a fresh handle and hands back libcurl's own result code, so a case can tell
// a refused certificate from a refused protocol. Redirects are followed here, which leaves it to
// the policy to stop a bad one.
CURLcode fetchUnderPolicy(const std::string& url) {
  CURL* curl = curl_easy_init();
  if (!curl) return CURLE_FAILED_INIT;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  // The body is dropped, but the full byte count must be returned or libcurl ends the transfer
  // with a write error. The plus turns the lambda into the plain function pointer that a variadic
  // call needs.
  curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
  hostkit::applyTransferPolicy(curl, url);
  const CURLcode result = curl_easy_perform(curl);
  curl_easy_cleanup(curl);
  return result;
}

TEST(TransferPolicyTest, VerifiesPeersAndNeverStepsDown) {
  ASSERT_TRUE(hostkit::curlGlobalInitOnce());
  const testsupport::TestCertificates& certificates = testsupport::TestCertificates::shared();
  ASSERT_TRUE(certificates.made());
  const char* old = std::getenv("SSL_CERT_FILE");
  const std::string saved = old ? old : "";
  // The test authority becomes the trust store before the first transfer, so server.pem verifies
  // and untrusted.pem does not.
  setenv("SSL_CERT_FILE", certificates.file("ca.pem").c_str(), 1);

  // The peers are made in the order their redirects need: plain before trusted, whose /down points
  // at it, and trusted before up.
  testsupport::HttpPeer plain(json{{"/file", {{"body", "plain"}}}});
  testsupport::HttpPeer trusted(json{{"/file", {{"body", "secure"}}}, {"/down", {{"redirect", plain.url("/file")}}}},
                                certificates.file("server.pem"), certificates.file("server.key"));
  testsupport::HttpPeer untrusted(json{{"/file", {{"body", "x"}}}}, certificates.file("untrusted.pem"),
                                  certificates.file("untrusted.key"));
  testsupport::HttpPeer up(json{{"/up", {{"redirect", trusted.url("/file")}}}});
  ASSERT_TRUE(plain.started() && trusted.started() && untrusted.started() && up.started());

  const struct {
    std::string url;
    CURLcode result;
  } cases[] = {
      {trusted.url("/file"), CURLE_OK},
      {untrusted.url("/file"), CURLE_PEER_FAILED_VERIFICATION},
      {trusted.url("/down"), CURLE_UNSUPPORTED_PROTOCOL},
      {up.url("/up"), CURLE_OK},
      {"ftp://127.0.0.1:1/file", CURLE_UNSUPPORTED_PROTOCOL},
  };
  for (const auto& c : cases) EXPECT_EQ(fetchUnderPolicy(c.url), c.result) << c.url;
  // The error code alone would not show that the plain peer was left uncontacted; its empty
  // request list does.
  EXPECT_TRUE(plain.requests().empty()) << "the redirect to http was followed";

  if (old) {
    setenv("SSL_CERT_FILE", saved.c_str(), 1);
  } else {
    unsetenv("SSL_CERT_FILE");
  }
}

}  // namespace
