/*
 * Reads channel records from the bundle's Tessary.plist and keeps the one user record shared by
 * the whole process.
 */
#include "sdk_bridge/TessaryUser.h"

#include "hostkit/foundation/Bundle.h"
#include "hostkit/foundation/PropertyList.h"

namespace {

// An entry with the right key but another type is skipped, so a numeric channel_id reads as "".
std::string textEntry(const hostkit::PlistValue& dictionary, const std::string& key) {
  for (const auto& entry : dictionary.entries)
    if (entry.first == key && entry.second.type == hostkit::PlistValue::Type::String) return entry.second.text;
  return "";
}

}  // namespace

TessaryUser* TessaryUser::currentUser() {
  static TessaryUser user;
  return &user;
}

std::vector<std::pair<std::string, std::string>> completeChannelRecords() {
  std::vector<std::pair<std::string, std::string>> records;
  std::string path = hostkit::Bundle::mainBundle().pathForResource("Tessary.plist", "");
  hostkit::PlistValue root;
  // A file that is absent or unreadable gives no records, which callers treat like a file without
  // complete ones.
  if (path.empty() || !hostkit::readPropertyListFile(path, root)) return records;
  if (root.type != hostkit::PlistValue::Type::Dictionary) return records;
  for (const auto& entry : root.entries) {
    if (entry.second.type != hostkit::PlistValue::Type::Dictionary) continue;
    std::string channel = textEntry(entry.second, "channel");
    std::string channelId = textEntry(entry.second, "channel_id");
    if (!channel.empty() && !channelId.empty()) records.emplace_back(channel, channelId);
  }
  return records;
}

// Clears every field before reading, including those set by setUserInfo, so without a complete
// record the whole user stays blank.
void TessaryUser::reload() {
  m_channel = m_channel_id = m_pid = m_app_id = m_uid = m_name = m_level = m_vip = m_sec = m_sec_name = "";
  // The first record, in file order, that names both wins.
  auto records = completeChannelRecords();
  if (records.empty()) return;
  m_channel = records.front().first;
  m_channel_id = records.front().second;
}
