/*
 * Turns a raw reply body into plain text as two reply headers direct. readLine is fed one header
 * line at a time and stores the numbers it finds; decodeJsonReply then deciphers first and
 * inflates second, since the compressed data lies inside the cipher. Each stage replaces the body
 * in place, and a failed stage ends the work.
 */
#include "framework/network/JsonReply.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <string_view>

#include "framework/crypto/PlatformTool.h"

namespace {

// Deflate never expands data more than 1032 times.
const size_t kMaxInflateRatio = 1032;

// Reads a decimal number the way atoi does, saturating instead of overflowing.
long readNumber(const char* text, size_t length) {
  size_t i = 0;
  while (i < length && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
    int digit = text[i] - '0';
    // Compares before multiplying, so the product cannot overflow; once at LONG_MAX, further
    // digits leave it there.
    value = value > (LONG_MAX - digit) / 10 ? LONG_MAX : value * 10 + digit;
  }
  return negative ? -value : value;
}

bool readField(std::string_view line, std::string_view name, long* value) {
  size_t at = line.find(name);
  // A line without the name leaves the value as it was, so unrelated headers change nothing.
  if (at == std::string_view::npos) return false;
  // Skips the name and one more character: in "vl-response-length: 512" the name takes 19
  // characters, so reading starts at index 20, the 5.
  size_t start = at + name.size() + 1;
  *value = start < line.size() ? readNumber(line.data() + start, line.size() - start) : 0;
  return true;
}

JsonReplyOutcome inflateBody(size_t wanted, std::string* body) {
  // Refuses an impossible length before allocating for it: 100 bytes can inflate to at most
  // 103200. The first test keeps the multiplication from overflowing.
  if (body->size() > SIZE_MAX / kMaxInflateRatio || wanted > body->size() * kMaxInflateRatio) {
    body->clear();
    return JsonReplyOutcome::kLengthMismatch;
  }
  std::string out(wanted, '\0');
  z_stream stream;
  std::memset(&stream, 0, sizeof(stream));
  int result = inflateInit(&stream);
  if (result == Z_OK) {
    // zlib counts in 32-bit units, so large buffers go through in steps.
    size_t in = 0, produced = 0;
    do {
      size_t inStep = std::min<size_t>(body->size() - in, UINT_MAX);
      size_t outStep = std::min<size_t>(wanted - produced, UINT_MAX);
      stream.next_in = reinterpret_cast<Bytef*>(&(*body)[in]);
      stream.avail_in = static_cast<uInt>(inStep);
      stream.next_out = reinterpret_cast<Bytef*>(&out[produced]);
      stream.avail_out = static_cast<uInt>(outStep);
      result = inflate(&stream, Z_NO_FLUSH);
      in += inStep - stream.avail_in;
      produced += outStep - stream.avail_out;
    } while (result == Z_OK && (in < body->size() && produced < wanted));
    inflateEnd(&stream);
    // The announced length is an upper limit here; a stream that ends earlier shortens the text.
    out.resize(produced);
  } else {
    out.clear();
  }
  body->swap(out);
  // If 10 bytes are announced for a 20-byte text, the output fills while inflate still reports
  // Z_OK, so the result is kUninflatable and the body holds those 10 bytes.
  return result == Z_STREAM_END ? JsonReplyOutcome::kDecoded : JsonReplyOutcome::kUninflatable;
}

}  // namespace

void JsonReplyHeaders::readLine(const char* line, size_t length) {
  std::string_view text(line, length);
  readField(text, "vl-response-length:", &responseLength);
  readField(text, "vl-response-enc:", &responseEnc);
}

JsonReplyOutcome decodeJsonReply(const JsonReplyHeaders& headers, const std::string& replyKey, std::string* body) {
  if (headers.responseEnc != 0) {
    unsigned char* plain = nullptr;
    size_t plainLength = 0;
    PlatformTool::base64_decode_aes_decrypt(reinterpret_cast<const unsigned char*>(body->data()), body->size(),
                                            reinterpret_cast<const unsigned char*>(replyKey.data()), replyKey.size(),
                                            &plain, &plainLength);
    if (!plain) {
      body->clear();
      return JsonReplyOutcome::kUndecipherable;
    }
    body->assign(reinterpret_cast<const char*>(plain), plainLength);
    delete[] plain;
  }
  if (headers.responseLength > 0) return inflateBody(static_cast<size_t>(headers.responseLength), body);
  // Only 0 (or no header) says the body is not compressed.
  if (headers.responseLength < 0) {
    body->clear();
    return JsonReplyOutcome::kLengthMismatch;
  }
  return JsonReplyOutcome::kDecoded;
}
