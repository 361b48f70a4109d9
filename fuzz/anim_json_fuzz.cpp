// The framework's JSON parser, the JSON anim reader and the pixel-format
// rules reader on arbitrary texts (parsed in place, within their length).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCAutoreleasePool.h"
#include "framework/movieclip/info/VLMovieClipInfoLib.h"
#include "framework/movieclip/info/VLMovieclipInitFromJson.h"
#include "framework/movieclip/json/json.h"
#include "framework/movieclip/texture/VLTexturePixelFormatRule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  crane2d::CCPoolManager::getInstance()->push();
  {
    // No zero byte at the end: the parser must stop at the length.
    std::vector<char> exact(data, data + size);
    block_allocator allocator(1024);
    char* at = nullptr;
    const char* error = nullptr;
    int line = 0;
    if (!exact.empty()) json_parse(exact.data(), &at, &error, &line, &allocator, exact.size());
  }
  {
    std::vector<char> text(data, data + size);
    text.push_back(0);
    vortlane::VLMovieClipInfoLib lib(true);
    vortlane::VLMovieclipInitFromJson::acceptText(text, &lib);
  }
  {
    std::vector<char> text(data, data + size);
    text.push_back(0);
    vortlane::VLTexturePixelFormatRule rules;
    rules.acceptJSONText(text.data(), size);
    crane2d::CCDirector::sharedDirector()->setContentScaleFactor(1);
  }
  crane2d::CCPoolManager::getInstance()->pop();
  return 0;
}
