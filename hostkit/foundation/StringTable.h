#ifndef HOSTKIT_FOUNDATION_STRINGTABLE_H
#define HOSTKIT_FOUNDATION_STRINGTABLE_H

#include <map>
#include <optional>
#include <string>

namespace hostkit {

// Reads a strings file: "key" = "value"; pairs with C-style escapes
// (\" \\ \n \t \uXXXX) and /* */ or // comments. nullopt (with a reason) for
// a malformed file.
std::optional<std::map<std::string, std::string>> parseStringsFile(const std::string& text,
                                                                   std::string* error = nullptr);

// The application's main string table, "Localizable.strings" of the
// resource folder: the text for a key, or the key itself when the table
// lacks it (as the platform does). Read on first use.
std::string localizedString(const std::string& key);
// The table's text for a key, nullopt when the table lacks it.
std::optional<std::string> localizedStringIfPresent(const std::string& key);
// Forgets the loaded table (tests; a changed resource folder).
void reloadStringTable();

}  // namespace hostkit

#endif
