/*
 * Converts between bytes and Base64 text by regrouping 24 bits as three bytes or four letters.
 * Both decoders feed letter values to a ByteCollector and differ in how they treat other
 * characters: the lenient one passes over them, the strict one gives up unless they are blanks or
 * "=".
 */
#include "hostkit/foundation/Base64.h"

#include <utility>

namespace hostkit {
namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct LetterTable {
  signed char value[256];
  LetterTable() {
    for (signed char& v : value) v = -1;
    for (int i = 0; i < 64; ++i) value[static_cast<unsigned char>(kLetters[i])] = static_cast<signed char>(i);
  }
};

// The letter's 6-bit value, -1 outside the alphabet.
int letterValue(char c) {
  static const LetterTable table;
  // The cast keeps characters above 127 from giving a negative index where char is signed.
  return table.value[static_cast<unsigned char>(c)];
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Turns letters into bytes, four to three; a final group of two or three
// letters gives one or two bytes.
class ByteCollector {
 public:
  // Values 19, 22, 5 and 46 ("TWFu") fill 24 bits, which leave as 77, 97 and 110 ("Man").
  void add(int value) {
    bits_ = (bits_ << 6) | static_cast<unsigned>(value);
    if (++pending_ < 4) return;
    put(bits_ >> 16);
    put(bits_ >> 8);
    put(bits_);
    bits_ = 0;
    pending_ = 0;
  }
  int pending() const { return pending_; }
  // Two letters hold 12 bits, so the low 4 are dropped; three hold 18, so the low 2 are. The bytes
  // are moved out, so this is the last call on a collector.
  std::string finish() {
    if (pending_ == 2) put(bits_ >> 4);
    if (pending_ == 3) {
      put(bits_ >> 10);
      put(bits_ >> 2);
    }
    return std::move(bytes_);
  }

 private:
  void put(unsigned byte) { bytes_ += static_cast<char>(byte & 0xFF); }

  std::string bytes_;
  unsigned bits_ = 0;
  int pending_ = 0;
};

}  // namespace

std::string base64Encode(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  auto byteAt = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for input shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const unsigned group = byteAt(i) << 16 | byteAt(i + 1) << 8 | byteAt(i + 2);
    for (int shift = 18; shift >= 0; shift -= 6) text += kLetters[(group >> shift) & 63];
  }
  const size_t left = bytes.size() - i;
  if (left > 0) {
    // Missing bytes count as zero bits: the single byte 77 gives 19 and 16, so "M" becomes "TQ==".
    const unsigned group = byteAt(i) << 16 | (left == 2 ? byteAt(i + 1) << 8 : 0);
    text += kLetters[(group >> 18) & 63];
    text += kLetters[(group >> 12) & 63];
    text += left == 2 ? kLetters[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

bool isBase64Letter(char c) { return letterValue(c) >= 0; }

std::string base64DecodeLenient(std::string_view text) {
  ByteCollector collector;
  for (char c : text) {
    const int value = letterValue(c);
    if (value >= 0) collector.add(value);
  }
  return collector.finish();
}

std::optional<std::string> base64DecodeStrict(std::string_view text) {
  ByteCollector collector;
  for (char c : text) {
    if (c == '=' || isBlank(c)) continue;
    const int value = letterValue(c);
    if (value < 0) return std::nullopt;
    collector.add(value);
  }
  // A lone letter carries 6 bits, too few for a byte, so the text must have been cut short or
  // garbled.
  if (collector.pending() == 1) return std::nullopt;
  return collector.finish();
}

}  // namespace hostkit
