#include "crane2d/support/base64.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "hostkit/foundation/Base64.h"

namespace crane2d {

int _base64Decode(unsigned char* input, unsigned int inputLength, unsigned char* output, unsigned int* outputLength) {
  const std::string_view text(reinterpret_cast<const char*>(input), inputLength);
  // The first "=" ends the text. There an unfinished group of one letter is
  // an error; at the end of a text without "=" an unfinished group is dropped.
  const size_t pad = text.find('=');
  const std::string_view body = text.substr(0, pad);
  const size_t letters = std::count_if(body.begin(), body.end(), hostkit::isBase64Letter);
  std::string bytes = hostkit::base64DecodeLenient(body);
  if (pad == std::string_view::npos) bytes.resize(letters / 4 * 3);
  std::memcpy(output, bytes.data(), bytes.size());
  *outputLength = static_cast<unsigned int>(bytes.size());
  return pad != std::string_view::npos && letters % 4 == 1 ? 1 : 0;
}

int base64Decode(unsigned char* in, unsigned int inLength, unsigned char** out) {
  // Integer arithmetic: a float product loses precision on long inputs and
  // could make the buffer a byte or two short.
  const unsigned long capacity = static_cast<unsigned long>(inLength) * 3 / 4 + 1;
  *out = new (std::nothrow) unsigned char[capacity];
  if (*out == nullptr) return 0;
  unsigned int outLength = 0;
  if (_base64Decode(in, inLength, *out, &outLength) != 0) {
    delete[] *out;
    *out = nullptr;
    return 0;
  }
  return static_cast<int>(outLength);
}

}  // namespace crane2d
