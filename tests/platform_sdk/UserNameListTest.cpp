// The remembered-account list in the keychain.
#include <gtest/gtest.h>

#include "platform_sdk/Model/Keychain/QLKeyChain.h"
#include "platform_sdk/Model/User/QLUserNameList.h"
#include "tests/platform_sdk/PlatformFixture.h"

namespace {

class UserNameList : public PlatformTest {
 protected:
  // Builds the shape the list is stored in, an array of one-key objects in the order given, so
  // comparing against it checks order as well as membership.
  static QLDict names(std::initializer_list<const char*> list) {
    QLDict out = QLDict::array();
    for (const char* name : list) out.push_back(QLDict{{"username", name}});
    return out;
  }
};

TEST_F(UserNameList, EachNameOnceTheNewestLast) {
  EXPECT_EQ(QLUserNameList::load(), QLDict::array());
  QLUserNameList::remember("a@x.cn");
  QLUserNameList::remember("b@x.cn");
  EXPECT_EQ(QLUserNameList::load(), names({"a@x.cn", "b@x.cn"}));
  // A list that came to hold a name twice holds it once, at the end.
  QLKeyChain::saveDataKeyChain(names({"a@x.cn", "b@x.cn", "a@x.cn", "c@x.cn"}).dump(), "user_name_list");
  // Both stored copies of the name go and one is appended: a, b, a, c becomes b, c, a.
  QLUserNameList::remember("a@x.cn");
  EXPECT_EQ(QLUserNameList::load(), names({"b@x.cn", "c@x.cn", "a@x.cn"}));
  QLUserNameList::forget("c@x.cn");
  // Forgetting a name that is not in the list leaves the list as it was.
  QLUserNameList::forget("nobody");
  EXPECT_EQ(QLUserNameList::load(), names({"b@x.cn", "a@x.cn"}));
}

TEST_F(UserNameList, ABrokenItemStartsAFreshList) {
  QLKeyChain::saveDataKeyChain("{not json", "user_name_list");
  EXPECT_EQ(QLUserNameList::load(), QLDict::array());
  QLKeyChain::saveDataKeyChain(R"([{"username": "a@x.cn"}, 5, {"name": "x"}])", "user_name_list");
  QLUserNameList::remember("b@x.cn");
  EXPECT_EQ(QLUserNameList::load(),
            (QLDict::parse(R"([{"username": "a@x.cn"}, 5, {"name": "x"}, {"username": "b@x.cn"}])")))
      << "records it does not know are kept";
  // A top-level object is valid JSON but not a list, so it counts as no list: its name is dropped
  // and only the new one is stored.
  QLKeyChain::saveDataKeyChain(R"({"username": "a@x.cn"})", "user_name_list");
  QLUserNameList::remember("b@x.cn");
  EXPECT_EQ(QLUserNameList::load(), names({"b@x.cn"}));
}

}  // namespace
