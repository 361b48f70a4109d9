/*
 * Checks texture parameters, file helpers, the language setting, a static font-scale field and
 * image methods from Lua. Two of the tests change process-wide state, the preferred languages and
 * the font scale, and put it back at their end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "crane2d/platform/CCImage.h"
#include "crane2d/textures/CCTexture2D.h"
#include "hostkit/foundation/Locale.h"
#include "tests/Classes/services/ServiceBindingFixture.h"

namespace {

using TextureBindingTest = ServiceBindingTest;

TEST_F(TextureBindingTest, TexParamsFileUtilsAndLanguage) {
  hostkit::setPreferredLanguages({"zh-Hans", "en"});
  // Fractions are cut when stored, so 33071.9 reads back as 33071. removeSuffixFromFile accepts
  // nil and returns two empty strings, its result and then its argument.
  run(R"(
    local params = ccTexParams()
    assert(params.minFilter == 0 and params.magFilter == 0 and params.wrapS == 0 and params.wrapT == 0)
    params.wrapT = 33071.9
    assert(params.wrapT == 33071)
    assert(tolua.type(ccTexParams:new_local()) == "ccTexParams")
    local a, b = CCFileUtils:removeSuffixFromFile(nil)
    assert(a == "" and b == "")
    assert(CCFileUtils:fullPathFromRelativePath("/abs/path.png") == "/abs/path.png")
    local writeable = CCFileUtils:getWriteablePath()
    assert(writeable:sub(-1) == "/", writeable)
    assert(CCFileUtils.iPadFileExistsAtPath(nil, "/no/such/file.png") == false)
    assert(CCApplication:getCurrentLanguage() == kLanguageChinese)
    assert(kCCTexture2DPixelFormat_RGBA4444 == 7 and kTexture2DPixelFormat_RGBA4444 == 7 and CCTOUCHCANCELLED == 3)
  )");
  hostkit::setPreferredLanguages({"en"});
}

TEST_F(TextureBindingTest, FontScaleIsAClassField) {
  run(R"(
    assert(CCTexture2D.fontScaleBeforeSendToNativeBitmap == 1)
    CCTexture2D.fontScaleBeforeSendToNativeBitmap = 2
  )");
  // Read in C++ to show that the script wrote the static member itself and not a field of the Lua
  // class table.
  EXPECT_EQ(crane2d::CCTexture2D::fontScaleBeforeSendToNativeBitmap, 2.0f);
  crane2d::CCTexture2D::fontScaleBeforeSendToNativeBitmap = 1.0f;
}

// No binding makes an image: the test hands one in.
TEST_F(TextureBindingTest, ImageHandedInCountsPixels) {
  // The image lives on this function's stack, and Lua gets a plain pointer to it without
  // ownership. The script clears its global at the end, so no reachable name outlives the image.
  crane2d::CCImage image;
  std::vector<unsigned char> pixels(100 * 50 * 4, 0x80);
  ASSERT_TRUE(
      image.initWithImageData(pixels.data(), static_cast<int>(pixels.size()), crane2d::kCCImageFormatRawData, 100, 50));
  tolua_pushusertype(L(), &image, "CCImage");
  lua_setglobal(L(), "image");
  // The buffer holds 100 * 50 * 4 = 20000 bytes, yet getDataLen gives 5000: it counts pixels, not
  // bytes.
  run(R"(
    assert(image:getDataLen() == 5000 and image:getWidth() == 100 and image:getHeight() == 50)
    assert(image:getBitsPerComponent() == 8 and image:hasAlpha() == true)
    assert(image:saveToFile(SCRATCH .. "out.png", false) == true)
    image = nil
  )");
}

}  // namespace
