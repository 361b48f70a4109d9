/*
 * Keeps secrets in a map keyed by service and account, backed by a binary property list. The file
 * is read once, on the first lookup or change, and each change rewrites it whole. One mutex guards
 * the map, the path and the loaded flag, and the methods ending in Locked expect the caller to
 * hold it.
 */
#include "hostkit/security/Keychain.h"

#include <plist/plist.h>
#include <sys/stat.h>

#include "hostkit/foundation/AtomicFileWriter.h"
#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/PropertyList.h"

namespace hostkit {

Keychain& Keychain::shared() {
  static Keychain keychain;
  return keychain;
}

std::string Keychain::storePath() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (path_.empty()) path_ = Bundle::mainBundle().documentsPath() + "/keychain.plist";
  return path_;
}

void Keychain::setStorePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  path_ = path;
  // The next access loads from the new path; an empty path brings back the default.
  items_.clear();
  loaded_ = false;
}

void Keychain::loadLocked() {
  if (loaded_) return;
  // Set before reading, so a missing or malformed file is not tried again and the store starts
  // empty.
  loaded_ = true;
  if (path_.empty()) path_ = Bundle::mainBundle().documentsPath() + "/keychain.plist";
  PlistValue root;
  if (!readPropertyListFile(path_, root) || root.type != PlistValue::Type::Dictionary) return;
  for (const auto& service : root.entries) {
    if (service.second.type != PlistValue::Type::Dictionary) continue;
    for (const auto& account : service.second.entries) {
      const PlistValue& item = account.second;
      if (item.type == PlistValue::Type::Data) {
        items_[{service.first, account.first}] = std::string(item.data.begin(), item.data.end());
      }
    }
  }
}

bool Keychain::saveLocked() {
  plist_t root = plist_new_dict();
  for (const auto& item : items_) {
    // Items are grouped by service: ("mail", "user1") is saved as root["mail"]["user1"], and a
    // second mail account joins the same dictionary.
    plist_t service = plist_dict_get_item(root, item.first.first.c_str());
    if (!service) {
      service = plist_new_dict();
      // The root now owns the service dictionary, so freeing the root frees the whole tree.
      plist_dict_set_item(root, item.first.first.c_str(), service);
    }
    plist_dict_set_item(service, item.first.second.c_str(),
                        plist_new_data(item.second.data(), item.second.size()));
  }
  char* bytes = nullptr;
  uint32_t length = 0;
  plist_to_bin(root, &bytes, &length);
  plist_free(root);
  if (!bytes) return false;

  // Owner-only from the moment the file exists.
  bool ok = writeFileAtomically(path_, bytes, length, S_IRUSR | S_IWUSR);
  plist_to_bin_free(bytes);
  return ok;
}

std::string Keychain::get(const std::string& service, const std::string& account) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadLocked();
  auto found = items_.find({service, account});
  // An item holding an empty value also gives ""; has tells the two apart.
  return found == items_.end() ? "" : found->second;
}

bool Keychain::has(const std::string& service, const std::string& account) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadLocked();
  return items_.count({service, account}) != 0;
}

bool Keychain::set(const std::string& service, const std::string& account, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadLocked();
  items_[{service, account}] = value;
  return saveLocked();
}

bool Keychain::remove(const std::string& service, const std::string& account) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadLocked();
  // Removing an absent item succeeds without writing the file.
  if (items_.erase({service, account}) == 0) return true;
  return saveLocked();
}

}  // namespace hostkit
