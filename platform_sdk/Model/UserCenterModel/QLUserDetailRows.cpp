/*
 * Converts the loosely typed user details into display texts. Fields are read as text first, and
 * intValue parses numbers out of that text, so a number and its text form take the same path.
 * Missing fields end as empty text or 0.
 */
#include "platform_sdk/Model/UserCenterModel/QLUserDetailRows.h"

#include <climits>
#include <cstdlib>

#include "platform_sdk/Utils/QLTextRules.h"
#include "platform_sdk/Utils/QLUtility.h"

namespace {

std::string text(const QLDict& info, const std::string& key) { return QLUtility::safeString(info, key).value_or(""); }

}  // namespace

int QLUserDetailRows::intValue(const QLDict& info, const std::string& key) {
  const std::string value = text(info, key);
  size_t i = value.find_first_not_of(" \t\n\r\f\v");
  if (i == std::string::npos) return 0;
  bool negative = false;
  // The sign is consumed here, so a lone "-" has no digits left and gives 0, while " -12ab" gives
  // -12.
  if (value[i] == '+' || value[i] == '-') negative = value[i++] == '-';
  long long number = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    number = number * 10 + (value[i] - '0');
    // The limit is one above INT_MAX so that "-2147483648" is read in full. Stopping past it keeps
    // number far below the range of long long, however many digits follow.
    if (number > static_cast<long long>(INT_MAX) + 1) break;  // clamped below
  }
  if (negative) number = -number;
  if (number > INT_MAX) return INT_MAX;
  if (number < INT_MIN) return INT_MIN;
  return static_cast<int>(number);
}

std::string QLUserDetailRows::genderText(int sex) {
  if (sex == 0) return "保密";
  return sex == 1 ? "女" : "男";
}

QLUserDetailRows QLUserDetailRows::fromUserInfo(const QLDict& info, const CityName& cityName) {
  QLUserDetailRows rows;
  rows.email = text(info, "email");
  rows.emailVerified = intValue(info, "emailbind") != 0;
  rows.mobile = text(info, "mobile");
  rows.truename = text(info, "truename");
  // A missing sex reads as 0 and so shows "保密".
  rows.gender = genderText(intValue(info, "sex"));
  const std::string birth = text(info, "birth");
  // A birth text of four units or fewer, such as "0", leaves birthday empty.
  if (ql::utf16Length(birth) > 4)
    rows.birthday = QLUtility::formatedDateStringWithTimestamp(QLUtility::dateFromTimestamp(birth), "yyyy-MM-dd");
  rows.idcard = text(info, "idcard");
  const std::string city = text(info, "city");
  // An empty cityName must not be called, since std::function would throw; the city then stays "".
  if (!city.empty() && cityName) rows.city = cityName(city);
  rows.avatar = text(info, "avatar");
  return rows;
}
