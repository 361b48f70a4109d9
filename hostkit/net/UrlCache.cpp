/*
 * Keeps reply bodies in one map keyed by the exact URL text; storing a URL again replaces its
 * earlier body.
 */
#include "hostkit/net/UrlCache.h"

namespace hostkit {

UrlCache& UrlCache::shared() {
  static UrlCache cache;
  return cache;
}

std::optional<std::string> UrlCache::cachedReply(const std::string& url) const {
  auto found = replies_.find(url);
  if (found == replies_.end()) return std::nullopt;
  return found->second;
}

void UrlCache::storeReply(const std::string& url, const std::string& body) { replies_[url] = body; }

}  // namespace hostkit
