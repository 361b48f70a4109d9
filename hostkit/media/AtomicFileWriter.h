#ifndef HOSTKIT_MEDIA_ATOMICFILEWRITER_H
#define HOSTKIT_MEDIA_ATOMICFILEWRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace hostkit {

// Writes the bytes to a temporary file beside the path and renames it into
// place, so readers see the old file or the whole new one. False when any
// step fails (the temporary file is removed).
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace hostkit

#endif
