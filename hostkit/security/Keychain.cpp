#include "hostkit/security/Keychain.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/PropertyList.h"

namespace hostkit {
namespace {

bool writeAll(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, bytes, size);
    if (written < 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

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

  // Written beside the store and renamed over it, created owner-only from the start.
  std::string temporary = m_path + ".tmp";
  ::unlink(temporary.c_str());
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  bool ok = fd >= 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, bytes, length);
  if (fd >= 0) ok = (::close(fd) == 0) && ok;
  plist_to_bin_free(bytes);
  if (ok) ok = std::rename(temporary.c_str(), m_path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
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
