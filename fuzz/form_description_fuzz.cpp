// The form-description reader on arbitrary JSON texts.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "hostkit/ui/forms/FormDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // With exceptions turned off, malformed text comes back as a discarded value instead of
  // throwing, and the ordered type keeps object keys in the text's order.
  auto description = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
  if (description.is_discarded()) return 0;
  hostkit::readFormDescription(description);
  return 0;
}
