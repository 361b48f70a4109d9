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
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_path.empty()) m_path = Bundle::mainBundle().documentsPath() + "/keychain.plist";
  return m_path;
}

void Keychain::setStorePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_path = path;
  m_items.clear();
  m_loaded = false;
}

void Keychain::loadLocked() {
  if (m_loaded) return;
  m_loaded = true;
  if (m_path.empty()) m_path = Bundle::mainBundle().documentsPath() + "/keychain.plist";
  PlistValue root;
  if (!readPropertyListFile(m_path, root) || root.type != PlistValue::Type::Dictionary) return;
  for (const auto& service : root.entries) {
    if (service.second.type != PlistValue::Type::Dictionary) continue;
    for (const auto& account : service.second.entries) {
      const PlistValue& item = account.second;
      if (item.type == PlistValue::Type::Data) {
        m_items[{service.first, account.first}] = std::string(item.data.begin(), item.data.end());
      }
    }
  }
}

bool Keychain::saveLocked() {
  plist_t root = plist_new_dict();
  for (const auto& item : m_items) {
    plist_t service = plist_dict_get_item(root, item.first.first.c_str());
    if (!service) {
      service = plist_new_dict();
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
  bool ok = writeFileAtomically(m_path, bytes, length, S_IRUSR | S_IWUSR);
  plist_to_bin_free(bytes);
  return ok;
}

std::string Keychain::get(const std::string& service, const std::string& account) {
  std::lock_guard<std::mutex> lock(m_mutex);
  loadLocked();
  auto found = m_items.find({service, account});
  return found == m_items.end() ? "" : found->second;
}

bool Keychain::has(const std::string& service, const std::string& account) {
  std::lock_guard<std::mutex> lock(m_mutex);
  loadLocked();
  return m_items.count({service, account}) != 0;
}

bool Keychain::set(const std::string& service, const std::string& account, const std::string& value) {
  std::lock_guard<std::mutex> lock(m_mutex);
  loadLocked();
  m_items[{service, account}] = value;
  return saveLocked();
}

bool Keychain::remove(const std::string& service, const std::string& account) {
  std::lock_guard<std::mutex> lock(m_mutex);
  loadLocked();
  if (m_items.erase({service, account}) == 0) return true;
  return saveLocked();
}

}  // namespace hostkit
