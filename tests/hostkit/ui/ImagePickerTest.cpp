/*
 * Drives the image picker without a screen or a device: which sources it accepts, and how its
 * result reaches the delegate. Camera availability is a static switch shared by all pickers, and
 * the first test expects it to be off when it starts. The second test lets the owner release the
 * picker from inside the callback, the hardest moment for its lifetime.
 */
#include <gtest/gtest.h>

#include <memory>

#include "hostkit/ui/alerts/ImagePicker.h"

namespace {

using namespace hostkit;

TEST(ImagePickerTest, TheCameraIsOfferedOnlyWhereTheDeviceHasOne) {
  auto picker = std::make_shared<ImagePickerController>();
  EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(ImagePickerSource::PhotoLibrary));
  EXPECT_FALSE(ImagePickerController::isSourceTypeAvailable(ImagePickerSource::Camera));
  // A refused source returns false and leaves the earlier one in place.
  EXPECT_FALSE(picker->setSourceType(ImagePickerSource::Camera));
  EXPECT_EQ(picker->sourceType(), ImagePickerSource::PhotoLibrary);

  ImagePickerController::setCameraAvailable(true);
  EXPECT_TRUE(picker->setSourceType(ImagePickerSource::Camera));
  EXPECT_EQ(picker->sourceType(), ImagePickerSource::Camera);
  EXPECT_EQ(picker->viewControllers().size(), 1u) << "a stack with its browsing page";
}

TEST(ImagePickerTest, HandsBackTheMadePictureOrTheCancel) {
  auto picker = std::make_shared<ImagePickerController>();
  picker->setAllowsEditing(true);
  EXPECT_TRUE(picker->allowsEditing());
  picker->finishPicking(PickedImage{});  // no delegate: nothing happens

  PickedImage made;
  made.image.width = 2;
  made.image.height = 1;
  // Two RGBA pixels, red then blue: 2 x 1 x 4 = 8 bytes.
  made.image.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  made.orientation = ImageOrientation::Right;
  std::vector<std::string> calls;
  PickedImage got;
  // Lets the test watch the picker's lifetime without extending it.
  std::weak_ptr<ImagePickerController> held = picker;
  picker->setDelegate({[&](ImagePickerController& p, const PickedImage& image) {
                         EXPECT_EQ(&p, held.lock().get());
                         got = image;
                         calls.push_back("picked");
                         picker.reset();  // the owner lets go inside the call
                       },
                       [&](ImagePickerController&) { calls.push_back("cancel"); }});
  picker->cancel();
  // The locked pointer lives until the end of this statement, so the picker outlasts the reset
  // inside the callback and is destroyed right after it.
  held.lock()->finishPicking(made);
  // A single "picked" also shows that the result finished before a delegate was set was not kept
  // for later.
  EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "picked"}));
  EXPECT_EQ(got.image.rgba, made.image.rgba);
  EXPECT_EQ(got.orientation, ImageOrientation::Right);
  EXPECT_TRUE(held.expired());
}

}  // namespace
