/*
 * Checks the easing actions, which reshape progress before passing it to the action they wrap.
 * Most checks wrap a recording probe, feed the ease a progress directly and read back what the
 * probe was given. Tables cover the curve values and the class and parameter of each reverse, and
 * separate tests cover the end points, null inner actions and the elastic period. The last test
 * runs an eased move through the real manager. The factories leave autoreleased objects behind, so
 * the tests drain the pool when done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>

#include "crane2d/actions/CCActionEase.h"
#include "crane2d/actions/CCActionMotion.h"
#include "crane2d/support/CCPointExtension.h"
#include "tests/crane2d/actions/ActionTestSupport.h"

namespace {

using namespace crane2d;
using namespace testsupport;

using Make = std::function<CCActionEase*(CCActionInterval*)>;

// One float step at 1.0: the single-precision families are checked to it.
constexpr double kFloatStep = 1.2e-7;

// One point on one curve. A tolerance of 0 demands the exact value, used where the ease passes the
// progress through or has to land exactly on an end.
struct EaseCase {
  const char* name;
  Make make;
  double progress;
  double expected;  // worked out beforehand
  double tolerance;
};

// Hides the factory of an ease behind the common Make type. For the elastic eases this leaves the
// period at its default.
template <typename E>
Make plain() {
  return [](CCActionInterval* inner) { return E::actionWithAction(inner); };
}

// The same for factories with a second argument, which is a rate for the power eases and a period
// for the elastic ones.
template <typename E>
Make with(float parameter) {
  return [parameter](CCActionInterval* inner) { return E::actionWithAction(inner, parameter); };
}

// Calls update directly, without a target or the manager, so progress goes in as given, even above
// 1. The probe's last entry is what the ease passed on. Both objects are left to the autorelease
// pool, which the caller drains.
double eased(const Make& make, double progress) {
  ProbeAction* probe = ProbeAction::make(1);
  CCActionEase* ease = make(probe);
  ease->update(progress);
  return probe->seen.back();
}

// The expected values follow from the curves. In raises progress to the rate: 0.5 squared is 0.25.
// Out uses the inverse: 0.25 to the power 1/2 is 0.5. InOut does each half on doubled progress: at
// 0.75 with rate 2 it is 1 - 0.5 * 0.5^2 = 0.875, and with rate 3 it is 0.9375. ExponentialIn at
// 0.5 is 2^-5 - 0.001 = 0.03025, so its value at 1 has to be set apart to land on 1.
const std::vector<EaseCase>& cases() {
  // BounceOut's first arc is 7.5625 * t^2, so 0.2 gives 0.3025. BounceIn is its mirror: 1 -
  // 0.765625 at the middle gives about 0.234375, and BounceInOut at 0.25 is half of that. The Back
  // and Elastic eases leave the range 0 to 1 on purpose, so values below 0 or above 1 are expected
  // there.
  static const std::vector<EaseCase> table = {
      {"ActionEase", plain<CCActionEase>(), 0.3, 0.3, 0},
      {"RateAction", with<CCEaseRateAction>(3), 0.3, 0.3, 0},
      {"In 2", with<CCEaseIn>(2), 0.5, 0.25, kFloatStep},
      {"In 3", with<CCEaseIn>(3), 0.3, 0.027, kFloatStep},
      {"Out 2", with<CCEaseOut>(2), 0.25, 0.5, kFloatStep},
      {"InOut 2 first half", with<CCEaseInOut>(2), 0.25, 0.125, kFloatStep},
      {"InOut 2 middle", with<CCEaseInOut>(2), 0.5, 0.5, kFloatStep},
      {"InOut 2 second half", with<CCEaseInOut>(2), 0.75, 0.875, kFloatStep},
      {"InOut 3 second half", with<CCEaseInOut>(3), 0.75, 0.9375, kFloatStep},
      {"InOut 2.5 second half", with<CCEaseInOut>(2.5f), 0.75, 0.911611676, kFloatStep},
      {"InOut 2 end", with<CCEaseInOut>(2), 1, 1, 0},
      {"ExponentialIn start", plain<CCEaseExponentialIn>(), 0, 0, 0},
      {"ExponentialIn", plain<CCEaseExponentialIn>(), 0.5, 0.03025, kFloatStep},
      {"ExponentialIn lands on 1", plain<CCEaseExponentialIn>(), 1, 1, 0},
      {"ExponentialOut start", plain<CCEaseExponentialOut>(), 0, 0, 0},
      {"ExponentialOut", plain<CCEaseExponentialOut>(), 0.5, 0.96875, kFloatStep},
      {"ExponentialInOut", plain<CCEaseExponentialInOut>(), 0.25, 0.015625, kFloatStep},
      {"ExponentialInOut middle", plain<CCEaseExponentialInOut>(), 0.5, 0.5, kFloatStep},
      {"ExponentialInOut just before the middle", plain<CCEaseExponentialInOut>(), 0.4999999, 0.5, 1e-5},
      {"ExponentialInOut lands on 1", plain<CCEaseExponentialInOut>(), 1, 1, 0},
      {"SineIn", plain<CCEaseSineIn>(), 0.5, 0.292893231, kFloatStep},
      {"SineOut", plain<CCEaseSineOut>(), 0.5, 0.707106769, kFloatStep},
      {"SineInOut", plain<CCEaseSineInOut>(), 0.25, 0.146446615, kFloatStep},
      {"Elastic", plain<CCEaseElastic>(), 0.4, 0.4, 0},
      {"ElasticIn", plain<CCEaseElasticIn>(), 0.5, -0.0156250093, kFloatStep},
      {"ElasticIn end", plain<CCEaseElasticIn>(), 1, 1, 0},
      {"ElasticOut", plain<CCEaseElasticOut>(), 0.5, 1.015625, kFloatStep},
      {"ElasticOut start", plain<CCEaseElasticOut>(), 0, 0, 0},
      {"ElasticInOut period 0 first half", with<CCEaseElasticInOut>(0), 0.25, 0.0119694388, kFloatStep},
      {"ElasticInOut period 0 second half", with<CCEaseElasticInOut>(0), 0.75, 0.988030553, kFloatStep},
      {"Bounce", plain<CCEaseBounce>(), 0.6, 0.6, 0},
      {"BounceOut first arc", plain<CCEaseBounceOut>(), 0.2, 0.3025, 1e-12},
      {"BounceOut second arc", plain<CCEaseBounceOut>(), 0.5, 0.765625011, 1e-9},
      {"BounceOut last arc", plain<CCEaseBounceOut>(), 0.9, 0.988125007, 1e-9},
      {"BounceOut end", plain<CCEaseBounceOut>(), 1, 1, 1e-6},
      {"BounceIn", plain<CCEaseBounceIn>(), 0.5, 0.234374989, 1e-9},
      {"BounceInOut", plain<CCEaseBounceInOut>(), 0.25, 0.117187494, 1e-9},
      {"BackIn dips below 0", plain<CCEaseBackIn>(), 0.5, -0.087697506, 1e-9},
      {"BackIn end", plain<CCEaseBackIn>(), 1, 1, 1e-12},
      {"BackOut overshoots", plain<CCEaseBackOut>(), 0.5, 1.08769751, 1e-8},
      {"BackOut end", plain<CCEaseBackOut>(), 1, 1, 0},
      {"BackInOut", plain<CCEaseBackInOut>(), 0.25, -0.0996818393, 1e-9},
      {"BackInOut second half", plain<CCEaseBackInOut>(), 0.75, 1.09968184, 1e-8},
      {"progress above 1 is not clamped", with<CCEaseIn>(2), 1.5, 2.25, kFloatStep},
  };
  return table;
}

class EaseTable : public ::testing::TestWithParam<EaseCase> {
 protected:
  void TearDown() override { drainPool(); }
};

TEST_P(EaseTable, ProgressHandedToTheInnerAction) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(eased(c.make, c.progress), c.expected, c.tolerance) << c.name;
}

// Test names may hold only letters, digits and underscores, and the case names have spaces, so the
// index is used: E0 is the first row. The readable name is printed when a check fails.
INSTANTIATE_TEST_SUITE_P(Eases, EaseTable, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<EaseCase>& info) {
                           return "E" + std::to_string(info.index);
                         });

// Holds the type_info by reference, as it can't be copied; the object behind a typeid lasts as
// long as the program.
struct ReverseCase {
  const char* name;
  Make make;
  const std::type_info& reversed;  // null for none
  float parameter;                 // the reverse's rate or period, where it has one
};

// Gives 0 for an ease with neither a rate nor a period, which is what the table lists for those
// rows.
float parameterOf(CCActionInterval* action) {
  if (auto* rate = dynamic_cast<CCEaseRateAction*>(action)) return rate->getRate();
  if (auto* elastic = dynamic_cast<CCEaseElastic*>(action)) return elastic->getPeriod();
  return 0;
}

TEST(EaseReverse, ClassesAndParametersOfTheReverses) {
  // Rate actions reverse to the inverse rate, 4 to 0.25 and 2 to 0.5, and In and Out come back as
  // the plain rate class. InOut keeps its rate. The other In and Out classes swap with each other,
  // elastic ones keeping their period, while the in-out forms of exponential, sine, bounce and
  // back reverse to a plain CCActionEase.
  const std::vector<ReverseCase> table = {
      {"ActionEase", plain<CCActionEase>(), typeid(CCActionEase), 0},
      {"RateAction", with<CCEaseRateAction>(4), typeid(CCEaseRateAction), 0.25f},
      {"In: an uneased rate action", with<CCEaseIn>(2), typeid(CCEaseRateAction), 0.5f},
      {"Out: an uneased rate action", with<CCEaseOut>(2), typeid(CCEaseRateAction), 0.5f},
      {"InOut", with<CCEaseInOut>(2), typeid(CCEaseInOut), 2},
      {"ExponentialIn", plain<CCEaseExponentialIn>(), typeid(CCEaseExponentialOut), 0},
      {"ExponentialOut", plain<CCEaseExponentialOut>(), typeid(CCEaseExponentialIn), 0},
      {"ExponentialInOut", plain<CCEaseExponentialInOut>(), typeid(CCActionEase), 0},
      {"SineIn", plain<CCEaseSineIn>(), typeid(CCEaseSineOut), 0},
      {"SineOut", plain<CCEaseSineOut>(), typeid(CCEaseSineIn), 0},
      {"SineInOut", plain<CCEaseSineInOut>(), typeid(CCActionEase), 0},
      {"ElasticIn", with<CCEaseElasticIn>(0.5f), typeid(CCEaseElasticOut), 0.5f},
      {"ElasticOut", with<CCEaseElasticOut>(0.5f), typeid(CCEaseElasticIn), 0.5f},
      {"ElasticInOut: period as rate", with<CCEaseElasticInOut>(0.6f), typeid(CCEaseInOut), 0.6f},
      {"Bounce", plain<CCEaseBounce>(), typeid(CCActionEase), 0},
      {"BounceIn", plain<CCEaseBounceIn>(), typeid(CCEaseBounceOut), 0},
      {"BounceOut", plain<CCEaseBounceOut>(), typeid(CCEaseBounceIn), 0},
      {"BounceInOut", plain<CCEaseBounceInOut>(), typeid(CCActionEase), 0},
      {"BackIn", plain<CCEaseBackIn>(), typeid(CCEaseBackOut), 0},
      {"BackOut", plain<CCEaseBackOut>(), typeid(CCEaseBackIn), 0},
      {"BackInOut", plain<CCEaseBackInOut>(), typeid(CCActionEase), 0},
  };
  for (const ReverseCase& c : table) {
    CCActionInterval* reversed = c.make(ProbeAction::make(2))->reverse();
    ASSERT_NE(reversed, nullptr) << c.name;
    // typeid compares the exact class, where a dynamic_cast would also accept a subclass, such as
    // CCEaseIn for CCEaseRateAction. The object is dereferenced, hence the null check before it.
    EXPECT_EQ(typeid(*reversed), c.reversed) << c.name;
    EXPECT_FLOAT_EQ(parameterOf(reversed), c.parameter) << c.name;
    EXPECT_DOUBLE_EQ(reversed->getDuration(), 2) << c.name;
  }
  // The elastic base class has no reverse of its own and answers null, so it is checked apart from
  // the table, which needs an object.
  EXPECT_EQ(CCEaseElastic::actionWithAction(ProbeAction::make(1))->reverse(), nullptr);
  drainPool();
}

TEST(EaseActions, EndpointsLandOnTheInnerActionsEnds) {
  // The order matters: the loop below picks the in-out eases by their index in this list, so an
  // entry added or moved here means changing those numbers too.
  const std::vector<Make> all = {
      plain<CCActionEase>(), with<CCEaseIn>(2.5f), with<CCEaseOut>(2.5f), with<CCEaseInOut>(2.5f),
      plain<CCEaseExponentialIn>(), plain<CCEaseExponentialOut>(), plain<CCEaseExponentialInOut>(),
      plain<CCEaseSineIn>(), plain<CCEaseSineOut>(), plain<CCEaseSineInOut>(),
      plain<CCEaseElasticIn>(), plain<CCEaseElasticOut>(), plain<CCEaseElasticInOut>(),
      plain<CCEaseBounceIn>(), plain<CCEaseBounceOut>(), plain<CCEaseBounceInOut>(),
      plain<CCEaseBackIn>(), plain<CCEaseBackOut>(), plain<CCEaseBackInOut>()};
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_NEAR(eased(all[i], 1), 1, 1e-6) << "ease " << i;
    EXPECT_NEAR(eased(all[i], 0), 0, 1e-3) << "ease " << i;  // in-out exponential starts at 2^-11
    // Samples just before the middle and at it, where the in-out eases change from one formula to
    // the other.
    double below = eased(all[i], 0.5 - 1e-7), above = eased(all[i], 0.5);
    // 0.75 lies in the second half of the in-out eases. With the rate 2.5, a formula that raised a
    // negative number to that power would give NaN there.
    EXPECT_FALSE(std::isnan(eased(all[i], 0.75))) << "ease " << i;
    if (i == 3 || i == 6 || i == 9 || i == 12 || i == 15 || i == 18) {
      EXPECT_NEAR(below, above, 1e-4) << "in-out ease " << i << " is continuous at 0.5";
    }
  }
  drainPool();
}

// A period of 0 stands for "use the default" in the in-out form, and after an update the ease
// reports 0.45. The copy is taken after that update, so it must carry the replaced period and not
// the 0. ElasticIn made without a period has 0.3.
TEST(EaseActions, ElasticPeriodZeroBecomes045AndCopiesKeepIt) {
  CCEaseElasticInOut* ease = CCEaseElasticInOut::actionWithAction(ProbeAction::make(1), 0);
  EXPECT_FLOAT_EQ(CCEaseElasticIn::actionWithAction(ProbeAction::make(1))->getPeriod(), 0.3f);
  ease->update(0.3);
  EXPECT_FLOAT_EQ(ease->getPeriod(), 0.45f);
  auto* copy = static_cast<CCEaseElasticInOut*>(ease->copy());
  EXPECT_FLOAT_EQ(copy->getPeriod(), 0.45f);
  EXPECT_DOUBLE_EQ(copy->getDuration(), 1);
  copy->release();
  drainPool();
}

// Each factory answers null for a null inner action and makes no ease around nothing; CCSpeed
// follows the same rule. An ease takes no duration of its own, so 0.7 comes straight from the
// probe.
TEST(EaseActions, NullInnerActionGivesNullAndTheDurationIsTheInnerOne) {
  EXPECT_EQ(CCActionEase::actionWithAction(nullptr), nullptr);
  EXPECT_EQ(CCEaseIn::actionWithAction(nullptr, 2.0f), nullptr);
  EXPECT_EQ(CCEaseElasticOut::actionWithAction(nullptr), nullptr);
  EXPECT_EQ(CCEaseBounceInOut::actionWithAction(nullptr), nullptr);
  EXPECT_EQ(CCSpeed::actionWithAction(nullptr, 2), nullptr);
  EXPECT_DOUBLE_EQ(CCEaseBackOut::actionWithAction(ProbeAction::make(0.7))->getDuration(), 0.7);
  drainPool();
}

using EasedMoves = ActionFixture;

TEST_F(EasedMoves, AnEasedMoveRunsThroughTheManagerAndLandsOnItsEnd) {
  std::vector<double> xs = run(CCEaseExponentialIn::actionWithAction(CCMoveBy::actionWithDuration(1, ccp(100, 0))),
                               {0, 0.5, 0.5}, posX);
  // At half time the ease passes on 0.03025, which puts the move of 100 at 3.025. The end has to
  // be the full 100, and the finished action must be gone from the node.
  EXPECT_NEAR(xs[1], 3.025, 1e-4);
  EXPECT_FLOAT_EQ(xs[2], 100);
  EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

}  // namespace
