/*
 * Turns one anim dictionary, in whichever form it was written, into a tree of symbol records. The
 * root function takes the pixel divisor from the file, then walks the library items and has the
 * reader build each new symbol from the top down: layers, key frames, elements. Names become ids
 * through the library on the way, and each finished tree is handed over to it. A symbol the
 * library already holds is skipped, so loading a second file never replaces a record.
 */
#include "framework/movieclip/info/VLAnimReader.h"

#include <algorithm>
#include <utility>

#include "crane2d/CCDirector.h"
#include "crane2d/platform/CCCommon.h"
#include "framework/head/AppInformation.h"
#include "framework/movieclip/info/VLMovieClipInfoLib.h"
#include "hostkit/foundation/IntegerRange.h"

using crane2d::CCPoint;
using crane2d::CCPointFromString;
using crane2d::CCRectFromString;

namespace vortlane {

namespace {

// The members "0" .. count-1 that are present, in numeric order: a huge
// count costs nothing.
std::vector<std::pair<int, std::string>> countedKeys(const VLAnimDict& dict, int count) {
  // With a count of 3 and the keys "10", "2", "0" and "01", the result is 0 and 2: "10" is outside
  // the count and "01" has a leading zero. A missing count reads as 0 and so gives no members.
  std::vector<std::pair<int, std::string>> found;
  for (const std::string& key : dict.keys()) {
    // At most ten digits, so the conversion below cannot overflow a long long or throw.
    if (key.empty() || key.size() > 10 || (key.size() > 1 && key[0] == '0')) continue;
    if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    const long long index = std::stoll(key);
    if (index < count) found.emplace_back(static_cast<int>(index), key);
  }
  // Sorts by the number first, so 2 comes before 10, which a sort of the texts would reverse.
  std::sort(found.begin(), found.end());
  return found;
}

// Each level returns a node it owns and the caller moves it into its own list. The divisor must
// not be 0, since positions are divided by it; the root function makes sure of that.
class Reader {
 public:
  Reader(VLMovieClipInfoLib* lib, const VLAnimForm& form, float pix) : m_lib(lib), m_form(form), m_pix(pix) {}

  std::unique_ptr<VLMovieClipSymbolInfo> symbol(const VLAnimDict& d) const {
    auto symbol = std::make_unique<VLMovieClipSymbolInfo>();
    symbol->frameCount = d.integer("frameCount");
    symbol->frameRate = d.integer("frameRate");
    if (auto layers = d.dict("layerDict")) {
      for (const auto& key : countedKeys(*layers, d.integer("layerCount"))) {
        // A numbered member that is not a dictionary is dropped, so later layers move up and an
        // index in the list may differ from the key in the file.
        if (auto one = layers->dict(key.second.c_str())) symbol->layers.push_back(layer(*one));
      }
    }
    return symbol;
  }

 private:
  std::unique_ptr<VLMovieClipLayerInfo> layer(const VLAnimDict& d) const {
    auto layer = std::make_unique<VLMovieClipLayerInfo>();
    layer->frameCount = d.integer("frameCount");
    if (auto keys = d.dict("keyFrameDict")) {
      for (const auto& key : countedKeys(*keys, d.integer("keyFrameCount"))) {
        if (auto one = keys->dict(key.second.c_str())) layer->keyFrames.push_back(keyFrame(*one));
      }
    }
    return layer;
  }

  std::unique_ptr<VLMovieClipKeyFrameInfo> keyFrame(const VLAnimDict& d) const {
    auto key = std::make_unique<VLMovieClipKeyFrameInfo>();
    // A missing key would read as 0, which is also a frame index, so absence is stored as -1.
    key->motionEndFrameIndex = d.hasValue("motionEndFrameIndex") ? d.integer("motionEndFrameIndex") : -1;
    key->startFrame = d.integer("startFrame");
    if (auto elements = d.dict("elementDict")) {
      for (const auto& index : countedKeys(*elements, d.integer("elementNum"))) {
        if (auto one = elements->dict(index.second.c_str())) key->elements.push_back(element(*one));
      }
    }
    return key;
  }

  static crane2d::ccColor3B textColor(const VLAnimDict& d) {
    auto byte = [&](const char* key) { return static_cast<GLubyte>(hostkit::clampedFromDouble<int>(d.number(key))); };
    return crane2d::ccColor3B{byte("textRed"), byte("textGrain"), byte("textBlue")};
  }

  // Fills the fields that only some record classes have, chosen by the class that was created for
  // the type. Symbol and shape records match no branch and keep just the common fields.
  void ownKeys(const VLAnimDict& d, VLMovieClipElementInfo* info) const {
    if (auto* bitmap = dynamic_cast<VLMovieClipBitmapElementInfo*>(info)) {
      bitmap->sourceName = d.text("sourceName");
    } else if (auto* text = dynamic_cast<VLMovieClipTextElementInfo*>(info)) {
      text->sourceText = d.text("textOriginContext");
      text->fontName = d.text("fontName");
      text->fontSize = static_cast<float>(d.number("fontSize"));
      text->textColor = textColor(d);
      text->alignmentType = hostkit::clampedFromDouble<int>(d.number("alignmentType"));
      // Number text derives from text, so it is tested inside the text branch: it needs the shared
      // text fields as well as its own font file and size.
      if (auto* number = dynamic_cast<VLMovieClipNumberTextElementInfo*>(info)) {
        number->fntFile = AppInformation::getInstance()->getRealFileName("asset/fnt/" + d.text("fnt"), "asset");
        number->fntOwnSize = static_cast<float>(d.number("isScaleFnt") / m_pix);
      }
    } else if (auto* particle = dynamic_cast<VLMovieClipParticleElementInfo*>(info)) {
      particle->particleName = d.text("particle");
      // Without the key the record keeps its default of 1 instead of the 0 a missing number reads
      // as.
      if (d.has("particleType")) particle->particleType = hostkit::clampedFromDouble<int>(d.number("particleType"));
    }
  }

  static void pair(const VLAnimDict& d, const char* key, float& x, float& y) {
    const CCPoint p = CCPointFromString(d.text(key).c_str());
    x = p.x;
    y = p.y;
  }

  std::unique_ptr<VLMovieClipElementInfo> element(const VLAnimDict& d) const {
    auto info = VLMovieClipElementInfo::create(d.integer("type"));
    ownKeys(d, info.get());
    info->libNameID = m_lib->registerLibName(d.text("libName"));
    const std::string instance = d.text("instanceName");
    // Empty names are not registered; -1 marks an element without an instance name.
    info->instanceNameID = instance.empty() ? -1 : m_lib->registerInstanceName(instance);
    // The sign is turned, so a depth of 3 in the file is stored as -3.
    info->depth = -d.integer("depth");
    const CCPoint position = CCPointFromString(d.text("position").c_str());
    // With a divisor of 2, a position of 100, 50 is stored as 50, 25.
    info->position = CCPoint(position.x / m_pix, position.y / m_pix);
    crane2d::CCRect rect = CCRectFromString(d.text("rect").c_str());
    const float scale = crane2d::CCDirector::sharedDirector()->getContentScaleFactor();
    // The rect is divided by the director's content scale factor, not by the file's pixel divisor
    // as the points are.
    info->rect = crane2d::CCRect(rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale,
                                 rect.size.height / scale);
    const CCPoint pivot = CCPointFromString(d.text("transformationPoint").c_str());
    info->transformationPoint = CCPoint(pivot.x / m_pix, pivot.y / m_pix);
    pair(d, "scaleValue", info->scaleX, info->scaleY);
    info->rotation = static_cast<float>(d.number("rotation"));
    pair(d, "skewValue", info->skewX, info->skewY);
    info->skewY = -info->skewY;
    pair(d, "transformValue", info->transformValueX, info->transformValueY);
    // When the matrix is not read, the record keeps the identity. Its presence is judged by
    // matrix_a alone, and any other missing part then reads as 0.
    if (m_form.matrixAlwaysRead || d.has("matrix_a")) {
      auto f = [&](const char* key) { return static_cast<float>(d.number(key)); };
      info->matrix = {f("matrix_a"), f("matrix_b"), f("matrix_c"), f("matrix_d"), f("matrix_tx"), f("matrix_ty")};
    }
    if (d.has("alpha")) {
      // Percent to fraction: 50 becomes 0.5. The whole-percent form goes through an integer first.
      info->alpha = m_form.wholePercentAlpha ? static_cast<float>(d.integer("alpha")) / 100.0f
                                             : static_cast<float>(d.number("alpha") / 100.0);
    }
    // Only color_r is tested; if it is there, a missing color_g, color_b or color_a becomes 0, not
    // the default 1.
    if (d.has("color_r")) {
      auto f = [&](const char* key) { return static_cast<float>(d.number(key) / 100.0); };
      info->colorMultiplier = {f("color_r"), f("color_g"), f("color_b"), f("color_a")};
      if (m_form.logColorMultiplier) crane2d::CCLog("info with colorMultiplier: %p", static_cast<void*>(info.get()));
    }
    // Must come last, because it looks at the rotation, skew and matrix set above and may
    // overwrite the scale.
    info->applyScaleRule();
    return info;
  }

  VLMovieClipInfoLib* m_lib;
  const VLAnimForm& m_form;
  float m_pix;
};

}  // namespace

void readAnimRoot(const VLAnimDict& root, VLMovieClipInfoLib* lib, const VLAnimForm& form) {
  float pix = 0;
  if (auto fileInfo = root.dict("fileInfo")) pix = static_cast<float>(fileInfo->number("pix"));
  // The second test is true only for NaN. Both cases fall back to 1, which leaves coordinates
  // unchanged and avoids dividing by 0.
  if (pix == 0 || pix != pix) pix = 1;
  VLMovieClipInfoLib::processingPointPixRate = pix;
  if (auto items = root.dict("libItemDict")) {
    Reader reader(lib, form, pix);
    for (const std::string& name : items->keys()) {
      const int id = lib->registerLibName(name);
      if (lib->isSymbolInfoExist(id)) continue;
      if (auto one = items->dict(name.c_str())) lib->storeSymbol(id, reader.symbol(*one));
    }
  }
  VLMovieClipInfoLib::processingPointPixRate = 0;
}

}  // namespace vortlane
