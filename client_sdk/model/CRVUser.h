#ifndef CLIENT_SDK_MODEL_CRVUSER_H
#define CLIENT_SDK_MODEL_CRVUSER_H

#include <cstdint>
#include <string>

// The signed-in account and role, in memory only.
class CRVUser {
 public:
  static CRVUser& currentUser();
  // Back to the signed-out state (accountType "1", everything else empty or 0).
  void reset() { *this = CRVUser(); }

  std::string accountID;
  std::string accountName;
  std::int64_t level = 0;
  std::string sec;
  std::string secName;
  std::int64_t vip = 0;
  std::int64_t balance = 0;
  std::string cpsSource;
  std::string channel;
  std::int32_t loginType = 0;
  std::string accountType = "1";
  bool isSwitch = false;
  std::string channelUserId;
  std::string roleName;
  std::string roleId;

 private:
  CRVUser() = default;
};

#endif
