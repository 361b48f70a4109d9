// The user centre's rows and real-name notice as the user details give them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_sdk/Model/UserCenterModel/QLUserCenterRows.h"

namespace {

// Checks how a dictionary of user details becomes rows, an unread count and a real-name notice,
// with no screen or server involved. This helper flattens the rows to their titles and marks an
// end row with "|end", so one comparison covers which rows exist, their order and the end flag.
// The case tables mix text, numbers, nulls and absent keys, because the same value may come in
// more than one form.
std::vector<std::string> titles(const QLUserCenterRows& rows) {
  std::vector<std::string> out;
  for (const auto& item : rows.items) out.push_back(item.title + (item.isEnd ? "|end" : ""));
  return out;
}

TEST(UserCenterRows, RowsFollowTheBindingState) {
  struct Case {
    QLDict info;
    std::vector<std::string> rows;
  };
  // The mail row needs emailbind to be 0, as a number or as the text "0"; "00" or an absent key
  // gives none. The phone row needs mobile to be present and empty; null or absent gives none.
  // Details that are not an object still give the first row, which then carries the end mark.
  const Case cases[] = {
      {{{"emailbind", "0"}, {"email", "a@x.cn"}, {"mobile", ""}}, {"个人信息", "邮箱", "手机|end"}},
      {{{"emailbind", 0}, {"mobile", "13800000002"}}, {"个人信息", "邮箱|end"}},
      {{{"emailbind", 1}, {"mobile", "13800000002"}}, {"个人信息|end"}},
      {{{"emailbind", "1"}}, {"个人信息|end"}},
      {{{"mobile", nullptr}}, {"个人信息|end"}},
      {{{"emailbind", "00"}, {"mobile", ""}}, {"个人信息", "手机|end"}},
      {QLDict::array(), {"个人信息|end"}},
  };
  for (const auto& c : cases) EXPECT_EQ(titles(QLUserCenterRows::fromUserInfo(c.info)), c.rows) << c.info.dump();

  QLUserCenterRows rows = QLUserCenterRows::fromUserInfo({{"emailbind", "0"}, {"email", "a@x.cn"}, {"mobile", ""}});
  // These details give all three rows, so index 1 is the mail and index 2 the phone.
  EXPECT_EQ(rows.items[1].content, "a@x.cn");
  EXPECT_EQ(rows.items[1].type, "bindEmail");
  EXPECT_EQ(rows.items[2].type, "bindMobile");
}

TEST(UserCenterRows, UnreadCountIsAnInteger) {
  EXPECT_EQ(QLUserCenterRows::fromUserInfo({{"count", "3"}}).unreadCount, 3);
  EXPECT_EQ(QLUserCenterRows::fromUserInfo({{"count", 2}}).unreadCount, 2);
  // Text that is no number counts as 0, the same as a missing count.
  EXPECT_EQ(QLUserCenterRows::fromUserInfo({{"count", "x"}}).unreadCount, 0);
  EXPECT_EQ(QLUserCenterRows::fromUserInfo(QLDict::object()).unreadCount, 0);
}

TEST(UserCenterRows, TheNoticeAsksForWhatIsMissing) {
  const std::string none = "您的账号尚未进行实名制注册，请点击此处进行注册";
  const std::string failed = "您的账号实名制注册验证未通过，请点击此处重新注册";
  // A missing, null or empty name or card number gives the first notice. With both present,
  // anything but 1 for the check, even no value, gives the second. Only 1, as number or text,
  // gives the empty string, meaning no notice.
  const std::pair<QLDict, std::string> cases[] = {
      {QLDict::object(), none},
      {{{"truename", "张三"}, {"idcard", ""}}, none},
      {{{"truename", nullptr}, {"idcard", "110105194912310021"}}, none},
      {{{"truename", "张三"}, {"idcard", "110105194912310021"}}, failed},
      {{{"truename", "张三"}, {"idcard", "110105194912310021"}, {"is_validate_idcard_truename", "2"}}, failed},
      {{{"truename", "张三"}, {"idcard", "110105194912310021"}, {"is_validate_idcard_truename", 1}}, ""},
      {{{"truename", "张三"}, {"idcard", "110105194912310021"}, {"is_validate_idcard_truename", "1"}}, ""},
  };
  for (const auto& [info, notice] : cases) EXPECT_EQ(QLUserCenterRows::realNameNotice(info), notice) << info.dump();
}

}  // namespace
