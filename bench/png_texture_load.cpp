// Loading a 1024 x 1024 PNG into a texture through the texture cache, beside
// plain libpng decoding the same file to RGBA in the same run. Prints
// texture load time / plain decode time (1.25 or less meets the target of
// 0.8 of the plain decode's throughput).
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/RatioMain.h"
#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "crane2d/textures/CCTextureCache.h"
#include "hostkit/gl/GLContext.h"
#include "hostkit/media/PngWriter.h"

namespace {

// Decodes one generated PNG along two paths: through the texture cache into a GL texture, and
// through libpng's simplified API into memory. pngPath writes the picture on its first call and
// context makes the GL context on its first call; later calls return the same ones. Both
// benchmarks read the file anew in each iteration, so file reading counts on both sides.
constexpr int kSide = 1024;

// A photo-like picture: smooth gradients with some texture, straight alpha.
const std::string& pngPath() {
  static const std::string path = [] {
    std::vector<uint8_t> rgba(size_t(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        uint8_t* p = &rgba[(size_t(y) * kSide + x) * 4];
        // All four channels stay within a byte: 1023 / 4 = 255 for red and green, 28 to 228 for
        // blue, 224 to 255 for alpha. At x = 1, y = 1 alpha is 20 + 224 = 244.
        p[0] = static_cast<uint8_t>(x / 4);
        p[1] = static_cast<uint8_t>(y / 4);
        p[2] = static_cast<uint8_t>(128 + 100 * std::sin((x + y) / 20.0));
        p[3] = static_cast<uint8_t>(((x * 7 + y * 13) & 31) + 224);
      }
    std::vector<uint8_t> encoded;
    hostkit::encodePng(hostkit::PngPixels{kSide, kSide, 4, rgba.data()}, encoded);
    const std::string file = "/tmp/png_texture_load_" + std::to_string(getpid()) + ".png";
    std::atexit([] { std::remove(pngPath().c_str()); });
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(encoded.data()),
                                               static_cast<std::streamsize>(encoded.size()));
    return file;
  }();
  return path;
}

// The context lives in a static, so it outlasts the benchmark that asks for it. Null means that
// creation failed, and the caller must check for it.
hostkit::GLContext* context() {
  static std::unique_ptr<hostkit::GLContext> made = [] {
    auto c = hostkit::GLContext::create();
    if (c) hostkit::GLContext::setCurrent(c.get());
    return c;
  }();
  return made.get();
}

void BM_PngTextureLoad(benchmark::State& state) {
  if (context() == nullptr) {
    state.SkipWithError("no GL context");
    return;
  }
  crane2d::CCDirector::sharedDirector();
  const std::string& path = pngPath();  // made before timing starts
  crane2d::CCTextureCache* cache = crane2d::CCTextureCache::sharedTextureCache();
  for (auto _ : state) {
    crane2d::CCTexture2D* texture = cache->addImage(path.c_str());
    if (texture == nullptr) {
      state.SkipWithError("load failed");
      return;
    }
    // Waits until GL has finished, so the upload counts in the load time.
    glFinish();
    // Empties the cache, or the next addImage would find the texture there and decode nothing. The
    // pop then drains the iteration's autoreleased objects, so they don't pile up over the run.
    cache->removeAllTextures();
    crane2d::CCPoolManager::getInstance()->pop();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PngTextureLoad)->Unit(benchmark::kMillisecond);

void BM_PlainLibpngDecode(benchmark::State& state) {
  const std::string& path = pngPath();
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    png_image image{};
    // libpng checks the version field, so it must be set before the read begins; the rest of the
    // struct has to start as zeros.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
      state.SkipWithError("decode failed");
      return;
    }
    // Must come before PNG_IMAGE_SIZE, which works from the chosen format: 1024 * 1024 * 4 =
    // 4,194,304 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, matching the buffer's size. No background is
    // needed because the output keeps its alpha.
    png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
    benchmark::DoNotOptimize(pixels.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainLibpngDecode)->Unit(benchmark::kMillisecond);

}  // namespace

RATIO_MAIN({"BM_PngTextureLoad", "BM_PlainLibpngDecode"})
