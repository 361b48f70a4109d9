#ifndef TESTS_PLATFORM_SDK_CHOOSERPICTURES_H
#define TESTS_PLATFORM_SDK_CHOOSERPICTURES_H

#include <string>

#include "hostkit/foundation/Geometry.h"
#include "hostkit/foundation/PicturesFolder.h"
#include "hostkit/ui/alerts/ImagePicker.h"
#include "tests/support/hostkit/ScopedEnv.h"
#include "tests/support/hostkit/ScratchFolder.h"

// The pictures the picture chooser shows while the object lives: "a-red.png"
// (700 x 500, red) and "b-green.png" (40 x 40, green), and a text file that
// is no picture.
class ChooserPictures {
 public:
  ChooserPictures();
  ChooserPictures(const ChooserPictures&) = delete;
  ChooserPictures& operator=(const ChooserPictures&) = delete;

  // The middle of the shown chooser's thumbnail `index`, in screen points.
  static hostkit::Point thumbnailMiddle(hostkit::ImagePickerController& picker, size_t index);
  // How many pictures the shown chooser offers.
  static size_t shownCount(hostkit::ImagePickerController& picker);

 private:
  testsupport::ScratchFolder folder_{"shell-chooser-pictures"};
  testsupport::ScopedEnv chosen_{hostkit::kPicturesFolderVariable, folder_.path().c_str()};
};

#endif
