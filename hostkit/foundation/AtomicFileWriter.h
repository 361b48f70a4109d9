#ifndef HOSTKIT_FOUNDATION_ATOMICFILEWRITER_H
#define HOSTKIT_FOUNDATION_ATOMICFILEWRITER_H

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hostkit {

// Writes the bytes to a temporary file beside the path (created owner-only,
// then given `mode`) and renames it into place, so readers see the old file
// or the whole new one. False when any step fails (the temporary file is
// removed).
bool writeFileAtomically(const std::string& path, const void* bytes, std::size_t size, mode_t mode);
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, mode_t mode);

}  // namespace hostkit

#endif
