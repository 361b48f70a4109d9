#ifndef HOSTKIT_NET_URLCACHE_H
#define HOSTKIT_NET_URLCACHE_H

#include <map>
#include <optional>
#include <string>

namespace hostkit {

// The shared URL cache: reply bodies of completed GETs by address, kept in
// memory for the life of the process. Main thread only.
class UrlCache {
 public:
  static UrlCache& shared();
  std::optional<std::string> cachedReply(const std::string& url) const;
  void storeReply(const std::string& url, const std::string& body);
  void removeAllCachedResponses() { replies_.clear(); }

 private:
  std::map<std::string, std::string> replies_;
};

}  // namespace hostkit

#endif
