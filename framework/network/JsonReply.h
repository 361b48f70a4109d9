#ifndef FRAMEWORK_NETWORK_JSONREPLY_H
#define FRAMEWORK_NETWORK_JSONREPLY_H

#include <cstddef>
#include <string>

// What the server says in its reply headers about the JSON reply body.
struct JsonReplyHeaders {
  long responseLength = 0;  // "vl-response-length:": length once inflated; 0 = not compressed, < 0 refused
  long responseEnc = 0;     // "vl-response-enc:": non-zero = enciphered

  // Reads one header line (not zero-terminated). A value is read as a decimal
  // number starting one character after the colon; trailing text is ignored.
  void readLine(const char* line, size_t length);
};

enum class JsonReplyOutcome {
  kDecoded,
  kUndecipherable,   // the body is empty afterwards
  kLengthMismatch,   // the announced length cannot come from this body; the body is empty afterwards
  kUninflatable,     // the body holds what was inflated before the error
};

// Decodes the reply body in place: base64 and AES-256-CBC under the reply key
// when enciphered, then zlib inflation to the announced length when
// compressed. A compressed body must inflate to a complete stream.
JsonReplyOutcome decodeJsonReply(const JsonReplyHeaders& headers, const std::string& replyKey, std::string* body);

#endif
