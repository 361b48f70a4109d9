#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <cmath>
#include <limits>

#include "crane2d/CCCamera.h"
#include "crane2d/CCDirector.h"
#include "crane2d/actions/CCActionCamera.h"
#include "crane2d/actions/CCActionComposite.h"
#include "tests/crane2d/actions/ActionTestSupport.h"
#include "tests/support/crane2d/SharedGLView.h"

namespace {

using namespace crane2d;
using namespace testsupport;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

class OrbitCamera : public ActionFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::ensureGLView());
    ActionFixture::SetUp();
  }
  void TearDown() override {
    CCDirector::sharedDirector()->setContentScaleFactor(1);
    ActionFixture::TearDown();
  }

  // The eye as kept by the camera, in pixels.
  void storedEye(float* x, float* y, float* z) {
    node->getCamera()->getEyeXYZ(x, y, z);
    const float factor = CCDirector::sharedDirector()->getContentScaleFactor();
    *x *= factor;
    *y *= factor;
    *z *= factor;
  }
};

TEST_F(OrbitCamera, NaNTakesTheCamerasCurrentRadiusAndAngles) {
  auto* orbit = CCOrbitCamera::actionWithDuration(1, kNaN, 0, kNaN, 0, kNaN, 0);
  node->runAction(orbit);
  float radius, zenith, azimuth;
  orbit->sphericalRadius(&radius, &zenith, &azimuth);
  EXPECT_FLOAT_EQ(radius, 1);  // the default eye distance is one unit
  EXPECT_FLOAT_EQ(zenith, 0);
  EXPECT_FLOAT_EQ(azimuth, 0);
  CCActionManager::sharedManager()->update(0);
  float x, y, z;
  storedEye(&x, &y, &z);
  EXPECT_FLOAT_EQ(z, CCCamera::getZEye());
}

TEST_F(OrbitCamera, AtContentScale2TheEyeEndsBehindTheCentreAndLocateTurnsTheView) {
  CCDirector::sharedDirector()->setContentScaleFactor(2);
  // Radius NaN: half a unit, the default eye read back at scale 2.
  auto* orbit = CCOrbitCamera::actionWithDuration(1, kNaN, 1.5f, 0, 180, 0, 0);
  std::vector<double> zs = run(orbit, {0, 0.5, 0.5}, [&](CCNode*) {
    float x, y, z;
    storedEye(&x, &y, &z);
    return z / CCCamera::getZEye();
  });
  // Stored in pixels: (radius + delta radius x t) x getZEye x content scale.
  EXPECT_NEAR(zs[0], 0.5 * 2, 1e-5);
  EXPECT_NEAR(zs[1], 0, 1e-5);
  EXPECT_NEAR(zs[2], -(0.5 + 1.5) * 2, 1e-5);

  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  node->getCamera()->locate();
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  // Looking at the centre from behind: x and z turned over, y kept.
  EXPECT_NEAR(m[0], -1, 1e-5);
  EXPECT_NEAR(m[5], 1, 1e-5);
  EXPECT_NEAR(m[10], -1, 1e-5);
}

TEST_F(OrbitCamera, DurationIsA32BitFloatAndTheReverseRunsBackwards) {
  auto* orbit = CCOrbitCamera::actionWithDuration(0.1f, 1, 0, 0, 90, 0, 0);
  EXPECT_EQ(orbit->getDuration(), static_cast<double>(0.1f));
  CCActionInterval* back = orbit->reverse();
  EXPECT_NE(dynamic_cast<CCReverseTime*>(back), nullptr);
  run(back, {0}, posX);
  float x, y, z;
  storedEye(&x, &y, &z);
  EXPECT_NEAR(x / CCCamera::getZEye(), 1, 1e-5);  // started from the end: zenith 90
  auto* copy = static_cast<CCOrbitCamera*>(orbit->copy());
  EXPECT_EQ(copy->getDuration(), orbit->getDuration());
  copy->release();
}

}  // namespace
