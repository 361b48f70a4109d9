// The platform SDK's reply readers on arbitrary bytes: the reply is parsed as
// the request layer parses it, every field the chain relies on is read
// through the safe readers, and the bytes are also decoded as base64.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const QLDict reply = QLBase::jsonValueWithJson(text);
  for (const char* key : {"result", "description", "check_status", "errMsg"}) QLUtility::safeString(reply, key);
  const QLDict outer = QLUtility::safeObject(reply, "data").value_or(QLDict::object());
  for (const char* key : {"result", "mobile_bind", "bind_type", "device_bind_token", "logo_url", "quorla_go", "uid"})
    QLUtility::safeString(outer, key);
  const QLDict inner = QLUtility::safeObject(outer, "data").value_or(QLDict::object());
  QLUtility::safeString(inner, "login_cookie_token");
  QLUtility::dateFromTimestamp(QLUtility::safeObject(reply, "time").value_or(QLDict()));
  std::optional<std::string> decoded = QLUtility::dataWithBase64EncodedString(text);
  // What decodes encodes back to the same bytes.
  if (decoded && QLUtility::dataWithBase64EncodedString(QLUtility::base64EncodedString(*decoded)) != decoded)
    __builtin_trap();
  QLUtility::base64Decode(text);
  return 0;
}
