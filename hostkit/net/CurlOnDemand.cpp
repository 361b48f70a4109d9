// The libcurl calls the shell makes, each handed on to libcurl opened on the
// first of them. The program does not link libcurl: a launch that makes no
// transfer never loads it and the thirty libraries it brings. A new libcurl
// call needs its line here (the link names the one missing); the two calls
// whose last argument varies in type are in CurlVarargs.c.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include "hostkit/foundation/LibraryOnDemand.h"

ON_DEMAND_LIBRARY(libcurl, "libcurl.so.4")

#define CURL_CALL(name, failed, ...) ON_DEMAND_CALL(libcurl(), name, failed, __VA_ARGS__)
#define CURL_CALL_VOID(name, ...) ON_DEMAND_CALL_VOID(libcurl(), name, __VA_ARGS__)

extern "C" {

// libcurl's own two calls whose last argument varies in type; CurlVarargs.c
// hands them on.
void* hostkitCurlEasySetopt(void) {
  static void* const function = libcurl().function<void>("curl_easy_setopt");
  return function;
}
void* hostkitCurlEasyGetinfo(void) {
  static void* const function = libcurl().function<void>("curl_easy_getinfo");
  return function;
}

CURLcode curl_global_init(long flags) { CURL_CALL(curl_global_init, CURLE_FAILED_INIT, flags); }

CURL* curl_easy_init(void) { CURL_CALL(curl_easy_init, nullptr); }
void curl_easy_cleanup(CURL* curl) { CURL_CALL_VOID(curl_easy_cleanup, curl); }
void curl_easy_reset(CURL* curl) { CURL_CALL_VOID(curl_easy_reset, curl); }
CURLcode curl_easy_perform(CURL* curl) { CURL_CALL(curl_easy_perform, CURLE_FAILED_INIT, curl); }
const char* curl_easy_strerror(CURLcode code) { CURL_CALL(curl_easy_strerror, "libcurl cannot be opened", code); }

curl_slist* curl_slist_append(curl_slist* list, const char* data) { CURL_CALL(curl_slist_append, nullptr, list, data); }
void curl_slist_free_all(curl_slist* list) { CURL_CALL_VOID(curl_slist_free_all, list); }

curl_mime* curl_mime_init(CURL* easy) { CURL_CALL(curl_mime_init, nullptr, easy); }
void curl_mime_free(curl_mime* mime) { CURL_CALL_VOID(curl_mime_free, mime); }
curl_mimepart* curl_mime_addpart(curl_mime* mime) { CURL_CALL(curl_mime_addpart, nullptr, mime); }
CURLcode curl_mime_name(curl_mimepart* part, const char* name) {
  CURL_CALL(curl_mime_name, CURLE_FAILED_INIT, part, name);
}
CURLcode curl_mime_data(curl_mimepart* part, const char* data, size_t size) {
  CURL_CALL(curl_mime_data, CURLE_FAILED_INIT, part, data, size);
}
CURLcode curl_mime_filedata(curl_mimepart* part, const char* filename) {
  CURL_CALL(curl_mime_filedata, CURLE_FAILED_INIT, part, filename);
}

}  // extern "C"
