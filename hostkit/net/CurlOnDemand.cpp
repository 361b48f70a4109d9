// The libcurl calls the shell makes, each handed on to libcurl opened on the
// first of them. The program does not link libcurl: a launch that makes no
// transfer never loads it and the thirty libraries it brings. A new libcurl
// call needs its line here (the link names the one missing).
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>

#include "hostkit/foundation/LibraryOnDemand.h"

ON_DEMAND_LIBRARY(libcurl, "libcurl.so.4")

#define CURL_CALL(name, failed, ...) ON_DEMAND_CALL(libcurl(), name, failed, __VA_ARGS__)
#define CURL_CALL_VOID(name, ...) ON_DEMAND_CALL_VOID(libcurl(), name, __VA_ARGS__)

extern "C" {

CURLcode curl_global_init(long flags) { CURL_CALL(curl_global_init, CURLE_FAILED_INIT, flags); }

CURL* curl_easy_init(void) { CURL_CALL(curl_easy_init, nullptr); }
void curl_easy_cleanup(CURL* curl) { CURL_CALL_VOID(curl_easy_cleanup, curl); }
void curl_easy_reset(CURL* curl) { CURL_CALL_VOID(curl_easy_reset, curl); }
CURLcode curl_easy_perform(CURL* curl) { CURL_CALL(curl_easy_perform, CURLE_FAILED_INIT, curl); }
const char* curl_easy_strerror(CURLcode code) { CURL_CALL(curl_easy_strerror, "libcurl cannot be opened", code); }

// The option's number tells the type of its one value, as libcurl reads it.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  static auto* const function = libcurl().function<decltype(curl_easy_setopt)>("curl_easy_setopt");
  if (!function) return CURLE_FAILED_INIT;
  va_list values;
  va_start(values, option);
  CURLcode result;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    result = function(curl, option, va_arg(values, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    result = function(curl, option, va_arg(values, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    result = function(curl, option, va_arg(values, void (*)()));
  } else if (option < CURLOPTTYPE_BLOB) {
    result = function(curl, option, va_arg(values, curl_off_t));
  } else {
    result = function(curl, option, va_arg(values, void*));
  }
  va_end(values);
  return result;
}

// Every piece of information is written through the one pointer given.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  static auto* const function = libcurl().function<decltype(curl_easy_getinfo)>("curl_easy_getinfo");
  if (!function) return CURLE_FAILED_INIT;
  va_list values;
  va_start(values, info);
  const CURLcode result = function(curl, info, va_arg(values, void*));
  va_end(values);
  return result;
}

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
