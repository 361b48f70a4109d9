// The bitmap-font control-file reader on arbitrary file contents, then one
// layout of a fixed text with the glyphs it read (on a fixed page image).
#include <cstddef>
#include <cstdint>
#include <string>

#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/label_nodes/CCBMFontConfiguration.h"
#include "crane2d/label_nodes/CCLabelBMFont.h"
#include "crane2d/platform/CCFileUtils.h"
#include "fuzz/support/ScratchFile.h"
#include "tests/support/crane2d/SharedGLView.h"

namespace {

const char* const kPage = SHELL_SOURCE_DIR "/tests/fixtures/fonts/blocks.png";
// Mixes the layout's special cases: a letter pair fonts often kern, a space opening a line, an
// empty line, a two-byte UTF-8 letter and a four-byte character beyond 16 bits.
const char* const kText = "AV?\n h\xC3\xA9llo wo rld\n\n\xF0\x9F\x98\x80 1234567890 end";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool glReady = testsupport::ensureGLView();
  crane2d::CCFileUtils::setIsPopupNotify(false);
  crane2d::CCPoolManager::getInstance()->push();
  const std::string& path = writeScratchFile(data, size, ".fnt");
  crane2d::CCBMFontConfiguration* config = crane2d::FNTConfigLoadFile(path.c_str());
  // Without a GL view only the control-file parsing above is exercised.
  if (glReady) {
    // Whatever page the input names is replaced by the fixed image. The label is given the same
    // path, so it meets this change through the loader's cached configuration.
    config->m_sAtlasName = kPage;
    auto* label = new crane2d::CCLabelBMFont();
    if (label->initWithString(kText, path.c_str(), 120, 90, crane2d::CCTextAlignmentCenter,
                              crane2d::CCTextAlignmentCenter, crane2d::CCPointZero)) {
      label->setLineBreakWithoutSpace(true);
    }
    label->release();
  }
  // Drops the cached configuration, so a later input under the same path is parsed afresh.
  crane2d::FNTConfigRemoveCache();
  crane2d::CCPoolManager::getInstance()->pop();
  return 0;
}
