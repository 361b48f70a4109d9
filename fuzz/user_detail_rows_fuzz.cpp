// The personal-details and user-centre rows read from an arbitrary user-info
// reply: every row is filled whatever the fields hold, and the texts stay sane.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform_sdk/Model/UserCenterModel/QLUserCenterRows.h"
#include "platform_sdk/Model/UserCenterModel/QLUserDetailRows.h"
#include "platform_sdk/Utils/QLBase.h"
#include "platform_sdk/Utils/QLUtility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QLDict reply = QLBase::jsonValueWithJson(std::string(reinterpret_cast<const char*>(data), size));
  const QLDict info = QLUtility::safeObject(reply, "data").value_or(reply);
  const QLUserDetailRows rows =
      QLUserDetailRows::fromUserInfo(info, [](const std::string& key) { return key == "110000" ? "北京" : ""; });
  if (rows.gender != "保密" && rows.gender != "女" && rows.gender != "男") __builtin_trap();
  // A shown birthday is one date: ten characters, or more for years past 9999.
  if (!rows.birthday.empty() && rows.birthday.size() < 10) __builtin_trap();
  const QLUserCenterRows list = QLUserCenterRows::fromUserInfo(info);
  if (list.items.empty() || list.items.size() > 3 || !list.items.back().isEnd) __builtin_trap();
  QLUserCenterRows::realNameNotice(info);
  return 0;
}
