/*
 * Draws sixteen bytes from the system's random source, stamps the UUID version and variant bits
 * over them and prints them as text.
 */
#include "hostkit/foundation/Uuid.h"

#include <cstdio>
#include <random>

namespace hostkit {

std::string newUuidString() {
  unsigned char bytes[16];
  std::random_device source;
  for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(source());
  // Version 4 goes in the high nibble: 0xAB becomes 0x4B.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
  // The top two bits become 10: 0xFF becomes 0xBF.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
  // 32 digits, 4 hyphens and the terminating null.
  char text[37];
  std::snprintf(text, sizeof text,
                "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", bytes[0], bytes[1],
                bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
  return text;
}

}  // namespace hostkit
