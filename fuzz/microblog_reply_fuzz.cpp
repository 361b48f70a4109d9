// The microblog client's token and request reply readers on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/VLWBEngine.h"
#include "hostkit/services/MicroblogClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  hostkit::parseMicroblogToken(reply);
  hostkit::parseMicroblogReply(reply);
  weiboRequestPath(reply);
  return 0;
}
