/*
 * Runs a peer process that gets its routes from a JSON file and reports requests through a log,
 * both in the scratch folder. Each call to requests reads that log again from the start.
 */
#include "tests/support/hostkit/HttpPeer.h"

#include <strings.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace testsupport {

HttpPeer::HttpPeer(const nlohmann::json& routes, const std::string& certificate, const std::string& key)
    : m_tls(!certificate.empty()) {
  // Without a folder no process is created and started() stays false; url dereferences the
  // process, so check started() first.
  if (m_dir.path().empty()) return;
  const std::string script = m_dir.write("script.json", nlohmann::json{{"routes", routes}}.dump());
  m_process = std::make_unique<PeerProcess>(httpPeerCommand(script, m_dir.path("log.jsonl"), certificate, key));
}

std::string HttpPeer::url(const std::string& path) const {
  return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_process->port()) + path;
}

std::vector<HttpPeer::Request> HttpPeer::requests() const {
  std::vector<Request> result;
  std::ifstream log(m_dir.path("log.jsonl"));
  std::string line;
  while (std::getline(log, line)) {
    nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
    // A line that does not parse, such as one still being written, is skipped; a later call can
    // pick it up.
    if (entry.is_discarded()) continue;
    Request request;
    request.method = entry["method"];
    request.path = entry["path"];
    for (const auto& header : entry["headers"]) request.headers.emplace_back(header[0], header[1]);
    // The body is logged as an array of byte values, so [72, 105] becomes "Hi".
    const auto bytes = entry["body"].get<std::vector<unsigned char>>();
    request.body.assign(bytes.begin(), bytes.end());
    result.push_back(request);
  }
  return result;
}

std::string HttpPeer::Request::header(const std::string& name) const {
  for (const auto& h : headers) {
    if (strcasecmp(h.first.c_str(), name.c_str()) == 0) return h.second;
  }
  return "";
}

// Tells an absent header from an empty one, which header() cannot.
bool HttpPeer::Request::hasHeader(const std::string& name) const {
  for (const auto& h : headers) {
    if (strcasecmp(h.first.c_str(), name.c_str()) == 0) return true;
  }
  return false;
}

}  // namespace testsupport
