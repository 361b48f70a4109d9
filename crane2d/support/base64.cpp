#include "crane2d/support/base64.h"

#include <new>

namespace crane2d {
namespace {

// The 64 letters plus the string's terminator, which decodes as 64.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct DecoderTable {
  bool inAlphabet[256] = {};
  unsigned char value[256] = {};
  DecoderTable() {
    for (unsigned i = 0; i < sizeof(kAlphabet); ++i) {
      const auto c = static_cast<unsigned char>(kAlphabet[i]);
      inAlphabet[c] = true;
      value[c] = static_cast<unsigned char>(i);
    }
  }
};

const DecoderTable& decoderTable() {
  static const DecoderTable table;
  return table;
}

}  // namespace

int _base64Decode(unsigned char* input, unsigned int inputLength, unsigned char* output,
                  unsigned int* outputLength) {
  const DecoderTable& table = decoderTable();
  unsigned long bits = 0;
  int pending = 0;
  int errors = 0;
  unsigned int written = 0;
  bool sawPad = false;

  for (unsigned int i = 0; i < inputLength; ++i) {
    const unsigned char c = input[i];
    if (c == '=') {
      sawPad = true;
      break;
    }
    if (!table.inAlphabet[c]) continue;
    bits += table.value[c];
    if (++pending == 4) {
      output[written++] = static_cast<unsigned char>(bits >> 16);
      output[written++] = static_cast<unsigned char>(bits >> 8);
      output[written++] = static_cast<unsigned char>(bits);
      bits = 0;
      pending = 0;
    } else {
      bits <<= 6;
    }
  }

  if (sawPad) {
    switch (pending) {
      case 1:
        errors++;
        break;
      case 2:
        output[written++] = static_cast<unsigned char>(bits >> 10);
        break;
      case 3:
        output[written++] = static_cast<unsigned char>(bits >> 16);
        output[written++] = static_cast<unsigned char>(bits >> 8);
        break;
      default:
        break;
    }
  }
  *outputLength = written;
  return errors;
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
