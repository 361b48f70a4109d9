// The JSON reply decoder: header lines up to the first empty line, then the
// body, deciphered and inflated as the headers say.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/network/JsonReply.h"

namespace {

// The key the seed corpus was enciphered with.
const std::string kReplyKey = "fuzz-reply-key-0123456789abcdef!";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t end = input.find("\r\n\r\n");
  std::string head = input.substr(0, end);
  std::string body = end == std::string::npos ? "" : input.substr(end + 4);
  JsonReplyHeaders headers;
  size_t start = 0;
  while (start < head.size()) {
    size_t next = head.find("\r\n", start);
    if (next == std::string::npos) next = head.size();
    headers.readLine(head.data() + start, next - start + (next < head.size() ? 2 : 0));
    start = next + 2;
  }
  decodeJsonReply(headers, kReplyKey, &body);
  return 0;
}
