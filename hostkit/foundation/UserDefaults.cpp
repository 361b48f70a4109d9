/*
 * Serves reads from a JSON object in memory and rewrites the whole file after each change. Getters
 * convert between stored types where they can and otherwise return an absent or zero value.
 */
#include "hostkit/foundation/UserDefaults.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "hostkit/foundation/AtomicFileWriter.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/IntegerRange.h"
#include "hostkit/foundation/SystemLog.h"

namespace hostkit {

UserDefaults& UserDefaults::standard() {
  static UserDefaults defaults;
  return defaults;
}

std::string UserDefaults::path() const { return Bundle::mainBundle().documentsPath() + "/UserDefaults.json"; }

void UserDefaults::reload() {
  // Emptied first, so values from an earlier file do not survive when the new one is missing.
  values_ = nlohmann::ordered_json::object();
  std::ifstream in(path(), std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad text yields a discarded value, which fails the object test just as a
  // valid JSON array does.
  auto read = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  if (read.is_object())
    values_ = std::move(read);
  else
    systemLogLine("user defaults unreadable; starting empty");
}

void UserDefaults::save() const {
  // Invalid UTF-8 is replaced in the written text; the default handler would throw. The value in
  // memory keeps its bytes.
  std::string text = values_.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // A failed write is only logged: the change stays in memory and goes out with the next
  // successful save.
  if (!writeFileAtomically(path(), text.data(), text.size(), S_IRUSR | S_IWUSR))
    systemLogLine("user defaults could not be written");
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  // Numbers and booleans come back as JSON text: 5 gives "5", true gives "true".
  if (it->is_number() || it->is_boolean()) return it->dump();
  return std::nullopt;
}

long long UserDefaults::integerForKey(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  if (it->is_number_integer()) return *clampedJsonInteger<long long>(*it);
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  // Reads leading digits only: "12abc" gives 12 and "abc" gives 0.
  if (it->is_string()) return std::strtoll(it->get_ref<const std::string&>().c_str(), nullptr, 10);
  return 0;
}

// Follows the integer rules, so the string "1" is true while the string "true" is false.
bool UserDefaults::boolForKey(const std::string& key) const { return integerForKey(key) != 0; }

void UserDefaults::setString(const std::string& key, const std::string& value) {
  values_[key] = value;
  save();
}

void UserDefaults::setInteger(const std::string& key, long long value) {
  values_[key] = value;
  save();
}

void UserDefaults::setBool(const std::string& key, bool value) {
  values_[key] = value;
  save();
}

void UserDefaults::removeObjectForKey(const std::string& key) {
  values_.erase(key);
  save();
}

}  // namespace hostkit
