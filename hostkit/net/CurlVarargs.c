// libcurl's two calls whose last argument varies in type, handed on to the
// library CurlOnDemand.cpp opens. They are C: va_start starts from the option,
// an enumeration, which C++ would promote before va_start could read it.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <stdarg.h>

// libcurl's own functions, null when it cannot be opened (CurlOnDemand.cpp).
void* hostkitCurlEasySetopt(void);
void* hostkitCurlEasyGetinfo(void);

typedef CURLcode (*EasySetopt)(CURL*, CURLoption, ...);
typedef CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...);

// The option's number tells the type of its one value, as libcurl reads it.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  const EasySetopt function = (EasySetopt)hostkitCurlEasySetopt();
  if (!function) return CURLE_FAILED_INIT;
  va_list values;
  va_start(values, option);
  CURLcode result;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    result = function(curl, option, va_arg(values, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    result = function(curl, option, va_arg(values, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    result = function(curl, option, va_arg(values, void (*)(void)));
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
  const EasyGetinfo function = (EasyGetinfo)hostkitCurlEasyGetinfo();
  if (!function) return CURLE_FAILED_INIT;
  va_list values;
  va_start(values, info);
  const CURLcode result = function(curl, info, va_arg(values, void*));
  va_end(values);
  return result;
}
