/*
 * Runs curl_global_init once per process; later calls return the stored result, a failure
 * included.
 */
#include "hostkit/net/CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace hostkit {

bool curlGlobalInitOnce() {
  static std::once_flag once;
  static bool usable = false;
  std::call_once(once, [] { usable = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK; });
  return usable;
}

}  // namespace hostkit
