#ifndef TESTS_SUPPORT_HOSTKIT_FILES_H
#define TESTS_SUPPORT_HOSTKIT_FILES_H

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A file under tests/fixtures/.
std::string fixturePath(const std::string& relative);

// The whole file; empty when it cannot be read.
std::string readFile(const std::string& path);
// The same bytes, for interfaces that take byte vectors.
std::vector<uint8_t> readBytes(const std::string& path);

// Replaces the file with the bytes, making its folders first.
void writeFile(const std::string& path, const std::string& bytes);
void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace testsupport

#endif
