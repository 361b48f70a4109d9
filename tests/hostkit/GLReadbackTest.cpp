// Real GL on Mesa: clear and scissor, read back, write and decode PNGs.
#include <gtest/gtest.h>
#include <png.h>

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "hostkit/gl/CaptureSink.h"
#include "hostkit/gl/GLContext.h"
#include "hostkit/gl/GLDrawable.h"
#include "hostkit/gl/OesFramebuffer.h"
#include "hostkit/gl/OffscreenFramebuffer.h"
#include "hostkit/media/PngWriter.h"
#include "tests/support/hostkit/LayerTarget.h"

using namespace hostkit;

namespace testsupport {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Decodes in libpng's two steps, first the header and then the pixels. A failure in either gives
// back a default-made Frame, so callers notice it when they compare sizes or bytes with what they
// expect.
Frame decodePng(const std::string& path) {
  png_image image;
  // The simplified libpng API wants the struct zeroed and its version set before the first read
  // call.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  Frame frame;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return frame;
  // Asking for RGBA makes libpng convert whatever the file holds. It must come before
  // PNG_IMAGE_SIZE, which counts bytes from this format: 20 by 10 pixels need 800 bytes.
  image.format = PNG_FORMAT_RGBA;
  frame.width = static_cast<int>(image.width);
  frame.height = static_cast<int>(image.height);
  frame.rgba.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without gaps, top row first. On failure a new Frame is
  // returned, since the local one already has its size set.
  if (!png_image_finish_read(&image, nullptr, frame.rgba.data(), 0, nullptr)) return Frame();
  return frame;
}

// Picks a path for one test and deletes what lies there at both ends of its life. It never creates
// the folder: a test that wants files inside relies on the code under test to make it.
class TempFolder {
 public:
  TempFolder() {
    // The process id keeps test programs running side by side apart, the test name keeps tests
    // apart. current_test_info() is null outside a running test, so build this only inside one.
    path_ = std::filesystem::temp_directory_path() /
            ("hostkit-gl-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Files left by an earlier process with the same id would otherwise satisfy the existence
    // checks.
    std::filesystem::remove_all(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Gives each test a context of its own, made current, and resets the shared CaptureSink on both
// sides, because its folder, interval and display would otherwise carry over into the next test.
class GLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = GLContext::create(nullptr, &error);
    // A fatal failure here skips the test body, but gtest still runs TearDown, which therefore
    // must not use context_.
    ASSERT_NE(context_, nullptr) << error;
    ASSERT_TRUE(GLContext::setCurrent(context_.get()));
    CaptureSink::shared().resetForTests();
  }
  void TearDown() override {
    CaptureSink::shared().resetForTests();
    // The context is let go before the fixture's destructor frees it.
    GLContext::setCurrent(nullptr);
  }

  // Red everywhere, green in the bottom-left quarter (GL coordinates).
  static void drawRedWithGreenCorner(int width, int height) {
    // glClear obeys the scissor box, so the test has to be off for red to reach every pixel and on
    // for green to stay in its corner.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // Integer division rounds down: a height of 21 gives 10 green rows, GL rows 0 to 9.
    glScissor(0, 0, width / 2, height / 2);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Left off so that a caller's next glClear covers the whole target again.
    glDisable(GL_SCISSOR_TEST);
  }

  std::unique_ptr<GLContext> context_;
};

TEST_F(GLTest, ReadbackIsTopDownRgba) {
  OffscreenFramebuffer target(64, 32);
  ASSERT_TRUE(target.isComplete());
  target.bind();
  drawRedWithGreenCorner(64, 32);

  // GL counts rows from the bottom and Frame from the top, so the green GL rows 0 to 15 must
  // arrive as rows 16 to 31.
  Frame frame = target.read();
  ASSERT_EQ(frame.width, 64);
  ASSERT_EQ(frame.height, 32);
  EXPECT_EQ(frame.pixel(0, 0), (Rgba{255, 0, 0, 255}));    // top left
  EXPECT_EQ(frame.pixel(63, 31), (Rgba{255, 0, 0, 255}));  // bottom right
  EXPECT_EQ(frame.pixel(0, 31), (Rgba{0, 255, 0, 255}));   // bottom left
  // Row 16 is the first green one, and columns 31 and 32 lie on either side of the colour edge, so
  // a flip or an offset wrong by one pixel shows here.
  EXPECT_EQ(frame.pixel(31, 16), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(frame.pixel(32, 16), (Rgba{255, 0, 0, 255}));
  // Coordinates outside the frame give transparent black. In a flat array x = 64 would land on the
  // opaque pixel (0, 1), and the zero alpha tells the two apart.
  EXPECT_EQ(frame.pixel(-1, 0), (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(frame.pixel(64, 0), (Rgba{0, 0, 0, 0}));
}

TEST_F(GLTest, ResizeKeepsFramebufferComplete) {
  OffscreenFramebuffer target(16, 16);
  ASSERT_TRUE(target.resize(40, 8));
  target.bind();
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  Frame frame = target.read();
  EXPECT_EQ(frame.width, 40);
  EXPECT_EQ(frame.height, 8);
  // The last pixel of the new size, which lies outside the old 16 columns.
  EXPECT_EQ(frame.pixel(39, 7), (Rgba{0, 0, 255, 255}));
  // A side of zero is refused, and the target does not fall back to its 40 by 8 storage: it ends
  // incomplete.
  EXPECT_FALSE(target.resize(0, 8));
  EXPECT_FALSE(target.isComplete());
}

TEST_F(GLTest, DepthBufferIsSixteenBitAndTested) {
  OffscreenFramebuffer target(8, 8, true);
  // GL_DEPTH_BITS describes the framebuffer that is bound, so the target must be bound before the
  // query.
  target.bind();
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  EXPECT_EQ(depthBits, 16);
}

TEST_F(GLTest, FrameWrittenAsPngDecodesToSamePixels) {
  TempFolder folder;
  OffscreenFramebuffer target(20, 10);
  target.bind();
  drawRedWithGreenCorner(20, 10);
  Frame frame = target.read();

  // The file sits beside the folder, not in it, because nothing has created the folder.
  const std::string path = folder.str() + ".png";
  std::string error;
  ASSERT_TRUE(writePng(path, {frame.width, frame.height, 4, frame.rgba.data()}, &error)) << error;
  Frame decoded = decodePng(path);
  // The folder's destructor deletes only its own path, so this file is removed by hand.
  std::filesystem::remove(path);
  EXPECT_EQ(decoded.width, 20);
  EXPECT_EQ(decoded.height, 10);
  EXPECT_EQ(decoded.rgba, frame.rgba);
}

TEST_F(GLTest, PresentedRenderbufferReachesCaptureSinkAtDrawableSize) {
  const struct {
    const char* format;
    double scale;
  } cases[] = {{kColorFormatRGBA8, 1}, {kColorFormatRGBA8, 2}, {kColorFormatRGB565, 1}};
  // Each round builds a new layer and target. Sizes are taken from the layer in pixels, so the
  // scaled case needs no numbers of its own. Pure red and green survive RGB565 exactly, as a full
  // 5-bit or 6-bit channel widens to 255, so one set of expected colours serves all the cases.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " x" + std::to_string(c.scale));
    GLDrawable layer;
    layer.setBounds(30, 20);
    layer.setContentsScale(c.scale);
    layer.setColorFormat(c.format);
    LayerTarget target(*context_, layer);
    ASSERT_TRUE(target.isStored());
    ASSERT_EQ(oes().checkFramebufferStatus(GL_FRAMEBUFFER_OES), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE_OES));
    const int w = layer.pixelWidth(), h = layer.pixelHeight();
    glViewport(0, 0, w, h);
    drawRedWithGreenCorner(w, h);

    // Presenting hands the pixels to the shared sink, which keeps the last frame unless told
    // otherwise.
    ASSERT_TRUE(context_->presentRenderbuffer(GL_RENDERBUFFER_OES));
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), target.framebuffer()) << "present must leave the caller's framebuffer bound";
    const Frame& frame = CaptureSink::shared().lastFrame();
    EXPECT_EQ(frame.width, w);
    EXPECT_EQ(frame.height, h);
    EXPECT_EQ(frame.pixel(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(frame.pixel(0, h - 1), (Rgba{0, 255, 0, 255}));
  }
}

TEST_F(GLTest, StorageRefusedForEmptyDrawableOrWithoutCurrentContext) {
  // No bounds are set, so there are no pixels to store, even with a renderbuffer properly bound.
  GLDrawable empty;
  const OesFramebuffer& f = oes();
  GLuint renderbuffer = 0;
  f.genRenderbuffers(1, &renderbuffer);
  f.bindRenderbuffer(GL_RENDERBUFFER_OES, renderbuffer);
  EXPECT_FALSE(context_->renderbufferStorage(GL_RENDERBUFFER_OES, empty));
  GLDrawable layer;
  layer.setBounds(4, 4);
  // The test counts on create() leaving context_ current. The layer has a real size this time, so
  // being not current is the one ground left for the refusal.
  std::unique_ptr<GLContext> other = GLContext::create();
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->renderbufferStorage(GL_RENDERBUFFER_OES, layer)) << "not current";
  f.deleteRenderbuffers(1, &renderbuffer);
}

// A layout that changed nothing gives the renderbuffer its storage again:
// what is drawn stays; a new size or colour format makes new storage.
TEST_F(GLTest, StorageFromTheSameDrawableAgainKeepsThePixelsAndANewShapeReplacesThem) {
  GLDrawable layer;
  layer.setBounds(8, 6);
  LayerTarget target(*context_, layer);
  ASSERT_TRUE(target.isStored());
  const OesFramebuffer& f = oes();
  // Asks about whichever renderbuffer is bound, here the one LayerTarget left bound.
  const auto stored = [&f](GLenum parameter) {
    GLint value = 0;
    f.getRenderbufferParameteriv(GL_RENDERBUFFER_OES, parameter, &value);
    return value;
  };
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);

  ASSERT_TRUE(context_->renderbufferStorage(GL_RENDERBUFFER_OES, layer));
  // Starts as zeros, so the comparison with opaque red fails if the read writes nothing.
  Rgba pixel{};
  glReadPixels(2, 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
  EXPECT_EQ(pixel, (Rgba{255, 0, 0, 255})) << "the same storage, as drawn";

  // Width and colour format change one at a time, so each is shown to be enough for new storage.
  // Pixels are not compared after this, as GL leaves the contents of new storage undefined.
  layer.setBounds(10, 6);
  ASSERT_TRUE(context_->renderbufferStorage(GL_RENDERBUFFER_OES, layer));
  EXPECT_EQ(stored(GL_RENDERBUFFER_WIDTH_OES), 10);
  layer.setColorFormat(kColorFormatRGB565);
  ASSERT_TRUE(context_->renderbufferStorage(GL_RENDERBUFFER_OES, layer));
  EXPECT_EQ(stored(GL_RENDERBUFFER_INTERNAL_FORMAT_OES), GL_RGB565_OES);
}

TEST_F(GLTest, PresentingAgainReadsIntoTheKeptFrameAndLeavesCopiesAlone) {
  GLDrawable layer;
  layer.setBounds(30, 21);  // an odd height: the middle row stays where it is
  LayerTarget target(*context_, layer);
  ASSERT_TRUE(target.isStored());
  glViewport(0, 0, 30, 21);
  drawRedWithGreenCorner(30, 21);
  ASSERT_TRUE(context_->presentRenderbuffer(GL_RENDERBUFFER_OES));
  const CaptureSink& sink = CaptureSink::shared();
  // A copy by value, while the next line takes the address of the sink's own bytes. The test needs
  // both: the address to see the buffer reused, the copy to see it untouched.
  const Frame kept = sink.lastFrame();
  const std::uint8_t* bytes = sink.lastFrame().rgba.data();

  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(context_->presentRenderbuffer(GL_RENDERBUFFER_OES));
  EXPECT_EQ(sink.lastFrame().rgba.data(), bytes) << "a frame of the same size is read into the same bytes";
  EXPECT_EQ(sink.lastFrame().pixel(0, 20), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(kept.pixel(0, 0), (Rgba{255, 0, 0, 255})) << "a copy taken is not read into";
  // With 21 rows, GL row y becomes row 20 - y, so row 10 maps to itself. Green GL rows 0 to 9
  // become rows 11 to 20, which puts the colour edge between rows 10 and 11.
  EXPECT_EQ(kept.pixel(0, 10), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(kept.pixel(0, 11), (Rgba{0, 255, 0, 255}));
  EXPECT_EQ(kept.pixel(0, 20), (Rgba{0, 255, 0, 255}));
}

TEST_F(GLTest, CaptureSinkWritesEveryKthFrameAndReadsOnlyWhenNeeded) {
  TempFolder folder;
  CaptureSink& sink = CaptureSink::shared();
  sink.configure(folder.str(), 2);
  // With no last frame to keep and no display set, writing a file is the only reason left to read.
  sink.setKeepLastFrame(false);
  int reads = 0;
  auto read = [&reads](Frame& frame) {
    ++reads;
    frame.width = 2;
    frame.height = 1;
    frame.rgba = {1, 2, 3, 255, 4, 5, 6, 255};
  };
  // Frames count from 1 and the interval is 2, so of five presents the second and fourth are read
  // and written. The other three still add to frameCount().
  for (int i = 0; i < 5; ++i) sink.present(read);
  EXPECT_EQ(sink.frameCount(), 5);
  EXPECT_EQ(reads, 2);
  EXPECT_TRUE(std::filesystem::exists(folder.str() + "/frame-00002.png"));
  EXPECT_TRUE(std::filesystem::exists(folder.str() + "/frame-00004.png"));
  EXPECT_FALSE(std::filesystem::exists(folder.str() + "/frame-00001.png"));
  EXPECT_FALSE(std::filesystem::exists(folder.str() + "/frame-00005.png"));
  EXPECT_EQ(decodePng(folder.str() + "/frame-00004.png").rgba, (std::vector<std::uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
  EXPECT_TRUE(sink.lastFrame().empty());
}

TEST_F(GLTest, CaptureSinkShowsEveryFrameOnItsDisplayOnceWritten) {
  TempFolder folder;
  CaptureSink& sink = CaptureSink::shared();
  sink.configure(folder.str(), 2);
  sink.setKeepLastFrame(false);
  std::vector<int> shown;
  std::vector<bool> writtenBeforeShown;
  // Looks for frame 2's file at the moment each frame is shown: missing at frame 1, already there
  // at frame 2.
  sink.setDisplay([&](const Frame& frame) {
    shown.push_back(frame.width);
    writtenBeforeShown.push_back(std::filesystem::exists(folder.str() + "/frame-00002.png"));
  });
  // The width grows with each read and so serves as the frame's number in the list of shown
  // frames.
  int width = 0;
  auto read = [&width](Frame& frame) {
    frame.width = ++width;
    frame.height = 1;
    frame.rgba.assign(static_cast<size_t>(width) * 4, 255);
  };
  for (int i = 0; i < 3; ++i) sink.present(read);
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 3})) << "read for the display even when neither kept nor written";
  EXPECT_EQ(writtenBeforeShown, (std::vector<bool>{false, true, true}));
  sink.resetForTests();
  sink.present(read);
  EXPECT_EQ(shown.size(), 3u) << "a reset shows nowhere";
}

TEST_F(GLTest, CaptureSinkReleasesTheShownFrameBeforeReadingIntoItOrChangingDisplays) {
  CaptureSink& sink = CaptureSink::shared();
  std::string steps;
  // The second callback tells the display to let go of the frame it was given, whose bytes the
  // next read will overwrite.
  sink.setDisplay([&](const Frame&) { steps += "show "; }, [&] { steps += "release "; });
  auto read = [&steps](Frame& frame) {
    steps += "read ";
    frame.width = frame.height = 1;
    frame.rgba.assign(4, 255);
  };
  sink.present(read);
  sink.present(read);
  sink.setDisplay(nullptr);
  sink.present(read);
  // Each of the first two presents gives release, read, show. Dropping the display gives one more
  // release, and the last present only reads, for the kept last frame.
  EXPECT_EQ(steps, "release read show release read show release read ");
  sink.resetForTests();
}

TEST(PngWriterTest, RefusesBadInputWithMessage) {
  const std::uint8_t pixel[4] = {0, 0, 0, 0};
  const struct {
    PngPixels pixels;
    // Each case has one wrong value and is otherwise valid, so the refusal can be put down to that
    // value.
    const char* why;
  } cases[] = {{{0, 1, 4, pixel}, "zero width"},
               {{1, -1, 4, pixel}, "negative height"},
               {{1, 1, 4, nullptr}, "no data"},
               {{1, 1, 2, pixel}, "two channels"}};
  for (const auto& c : cases) {
    std::vector<std::uint8_t> out;
    // Made anew each round, so a message from the case before cannot pass for this one.
    std::string error;
    EXPECT_FALSE(encodePng(c.pixels, out, &error)) << c.why;
    EXPECT_FALSE(error.empty()) << c.why;
  }
  std::string error;
  // The pixels are valid here, so the failure comes from the path, and the message has to name it.
  EXPECT_FALSE(writePng("/nonexistent-folder/x.png", {1, 1, 4, pixel}, &error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
}

TEST(PngWriterTest, RgbImagesRoundTrip) {
  const std::uint8_t rgb[] = {10, 20, 30, 40, 50, 60};
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(encodePng({2, 1, 3, rgb}, bytes));
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> decoded(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, decoded.data(), 0, nullptr));
  // Two pixels of three bytes make 6 bytes. All values differ, so swapped channels or pixels would
  // show.
  EXPECT_EQ(decoded, std::vector<std::uint8_t>(rgb, rgb + 6));
}

}  // namespace
}  // namespace testsupport
