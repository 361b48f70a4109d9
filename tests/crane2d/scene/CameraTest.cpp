/*
 * Checks a node's camera by its dirty flag, its eye and up vectors, and the GL modelview matrix
 * read back after locate. A GL view has to exist first, and teardown sets the content scale factor
 * back to 1 because it is kept on the shared director.
 */
#include <gtest/gtest.h>

#include <GLES/gl.h>

#include <array>

#include "crane2d/CCCamera.h"
#include "crane2d/CCDirector.h"
#include "crane2d/base_nodes/CCNode.h"
#include "tests/crane2d/scene/SceneTestSupport.h"

namespace {

using namespace crane2d;

std::array<GLfloat, 16> modelview() {
  std::array<GLfloat, 16> m{};
  glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
  return m;
}

class Camera : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(testsupport::ensureGLView()); }
  void TearDown() override {
    CCDirector::sharedDirector()->setContentScaleFactor(1);
    testsupport::drainPool();
  }
};

TEST_F(Camera, NodeMakesItsCameraOnceAndAnUntouchedCameraChangesNothing) {
  CCNode* node = CCNode::node();
  CCCamera* camera = node->getCamera();
  EXPECT_EQ(node->getCamera(), camera);
  EXPECT_FALSE(camera->getDirty());

  glMatrixMode(GL_MODELVIEW);
  // Starting from the identity gives a known matrix, so any change comes from locate.
  glLoadIdentity();
  std::array<GLfloat, 16> before = modelview();
  camera->locate();
  EXPECT_EQ(modelview(), before);

  camera->setEyeXYZ(0, 0, 10);
  EXPECT_TRUE(camera->getDirty());
  camera->locate();
  EXPECT_NE(modelview(), before);
  EXPECT_TRUE(camera->getDirty());  // locating does not clear it
}

TEST_F(Camera, EyeAndCentreAreKeptInPixels) {
  CCDirector::sharedDirector()->setContentScaleFactor(2);
  CCCamera* camera = CCNode::node()->getCamera();
  // Values go in and come out in points: at factor 2 the eye is stored as 2, 4, 6 and read back as
  // 1, 2, 3.
  camera->setEyeXYZ(1, 2, 3);
  float x, y, z;
  camera->getEyeXYZ(&x, &y, &z);
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 2);
  EXPECT_FLOAT_EQ(z, 3);
  camera->setUpXYZ(1, 0, 0);
  camera->getUpXYZ(&x, &y, &z);
  EXPECT_FLOAT_EQ(x, 1);

  camera->restore();
  EXPECT_FALSE(camera->getDirty());
  camera->getUpXYZ(&x, &y, &z);
  EXPECT_FLOAT_EQ(x, 0);
  EXPECT_FLOAT_EQ(y, 1);
  camera->getEyeXYZ(&x, &y, &z);
  // The default eye distance is in pixels, so the getter returns half of it at factor 2.
  EXPECT_FLOAT_EQ(z, CCCamera::getZEye() / 2);
}

}  // namespace
