#ifndef FRAMEWORK_CRYPTO_KEYWORDTABLE_H
#define FRAMEWORK_CRYPTO_KEYWORDTABLE_H

#include <cstdint>
#include <string>
#include <vector>

// The table of 32-bit words the script and request keys are assembled from.
// It is configuration: the setting "key_word_table" (256 words in hex,
// separated by commas or white space) replaces the built-in default.
class KeyWordTable {
 public:
  static constexpr size_t kWords = 256;

  static const std::vector<uint32_t>& builtIn();
  // False (table untouched) when the text is not exactly 256 hex words.
  static bool parse(const std::string& text, std::vector<uint32_t>& table);

  // 32 bytes: the eight selected words, each in little-endian byte order. An
  // index outside the table is taken modulo its size.
  static std::string assemble(const std::vector<uint32_t>& table, const int (&indices)[8]);
};

#endif
