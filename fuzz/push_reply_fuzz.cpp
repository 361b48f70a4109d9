// The push-event reply reader on arbitrary bytes: parsed as the request layer
// parses a reply, then read for its tags.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform_sdk/QLPushNotification.h"
#include "platform_sdk/Utils/QLBase.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  QLPushNotification::tagsFromReply(QLBase::jsonValueWithJson(text));
  return 0;
}
