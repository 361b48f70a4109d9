#ifndef CRANE2D_SUPPORT_BASE64_H
#define CRANE2D_SUPPORT_BASE64_H

namespace crane2d {

// Decodes base64 text (line breaks and other stray characters are skipped)
// into a new[] buffer the caller frees with delete[]. Returns the decoded
// length, or 0 with *out set to null on a decoding error.
int base64Decode(unsigned char* in, unsigned int inLength, unsigned char** out);

// The decoder: writes into output (room for inLength * 3 / 4 + 1 bytes) and
// stores the written length; returns the number of errors (0 or 1).
int _base64Decode(unsigned char* input, unsigned int inputLength, unsigned char* output,
                  unsigned int* outputLength);

}  // namespace crane2d

#endif
