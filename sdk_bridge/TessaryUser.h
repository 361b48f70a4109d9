#ifndef SDK_BRIDGE_TESSARYUSER_H
#define SDK_BRIDGE_TESSARYUSER_H

#include <string>
#include <utility>
#include <vector>

// The bridge's record of the current user and distribution channel; one per
// process. The channel comes from the bundle's "Tessary.plist".
class TessaryUser {
 public:
  static TessaryUser* currentUser();

#define TESSARY_USER_FIELD(name)                                  \
  const std::string& get_##name() const { return m_##name; }       \
  void set_##name(const std::string& value) { m_##name = value; }
  TESSARY_USER_FIELD(channel)
  TESSARY_USER_FIELD(channel_id)
  TESSARY_USER_FIELD(pid)
  TESSARY_USER_FIELD(app_id)
  TESSARY_USER_FIELD(uid)
  TESSARY_USER_FIELD(name)
  TESSARY_USER_FIELD(level)
  TESSARY_USER_FIELD(vip)
  TESSARY_USER_FIELD(sec)
  TESSARY_USER_FIELD(sec_name)
#undef TESSARY_USER_FIELD

  // Reads the channel from "Tessary.plist" again, every other field cleared (tests).
  void reload();

 private:
  TessaryUser() { reload(); }

  std::string m_channel, m_channel_id, m_pid, m_app_id, m_uid, m_name, m_level, m_vip, m_sec, m_sec_name;
};

// The (channel, channel id) pairs of "Tessary.plist" whose records name
// both, in file order.
std::vector<std::pair<std::string, std::string>> completeChannelRecords();

#endif
