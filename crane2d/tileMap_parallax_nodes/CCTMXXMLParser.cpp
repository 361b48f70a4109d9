/*
 * Turns a TMX file into layer, tileset and object records by handling SAX events. startElement
 * sends each known element to its handler, which appends a record to its array; later nested
 * elements find their owner as the last entry of that array, and m_nParentElement says which kind
 * of owner a "property" belongs to. Tile data is collected by textHandler between the start and
 * end of "data" and decoded in endData. An external tileset is parsed recursively by the same
 * object, so its events land in the same arrays. Once m_bRefused is set, element events are
 * ignored and the parse fails.
 */
#include "crane2d/tileMap_parallax_nodes/CCTMXXMLParser.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "crane2d/ccMacros.h"
#include "crane2d/platform/CCCommon.h"
#include "crane2d/platform/CCFileUtils.h"
#include "crane2d/support/base64.h"
#include "crane2d/support/zip_support/ZipUtils.h"
#include "hostkit/foundation/IntegerRange.h"

namespace crane2d {
namespace {

// External tilesets may name further files; nesting stops here.
constexpr size_t kMaxOpenFiles = 4;

// Numbers from files: out-of-range values are held to the type's range.
int clampToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Text that does not start with a number reads as 0, so a missing attribute counts as 0 here and
// in readFloat; "12px" reads as 12.
int readInt(const std::string& text) {
  return clampToInt(static_cast<long long>(std::strtol(text.c_str(), nullptr, 10)));
}

float readFloat(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }

std::string formatInt(int value) {
  // The longest int, -2147483648, takes 11 characters and a terminator, so 16 are enough.
  char text[16];
  std::snprintf(text, sizeof(text), "%d", value);
  return text;
}

const std::string& valueOf(const std::map<std::string, std::string>& attributes, const char* name) {
  // Static, because the function returns a reference that must outlive the call when the attribute
  // is absent.
  static const std::string empty;
  auto found = attributes.find(name);
  return found == attributes.end() ? empty : found->second;
}

void setProperty(CCStringToStringDictionary* dictionary, const std::string& name, const std::string& value) {
  if (dictionary == nullptr) return;
  CCString* text = new CCString(value);
  dictionary->setObject(text, name);  // the first value of a name stays
  // Drops the reference from new, leaving the dictionary as the holder.
  text->release();
}

// Put together byte by byte, so the result depends on neither the host's byte order nor alignment:
// bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
unsigned int readLittleEndian32(const unsigned char* bytes) {
  return unsigned(bytes[0]) | (unsigned(bytes[1]) << 8) | (unsigned(bytes[2]) << 16) | (unsigned(bytes[3]) << 24);
}

// A layer left without tile data gets empty cells, one gid per cell.
void giveEmptyTiles(CCTMXLayerInfo* layer) {
  // Existing tiles are left alone, so endLayer and initWithTMXFile can both call this for the same
  // layer.
  if (layer == nullptr || layer->m_pTiles != nullptr) return;
  const unsigned int cells = layer->cellCount();
  if (cells > 0) CCLog("TMX: layer \"%s\" has no readable tile data; its cells are empty", layer->m_sName.c_str());
  layer->m_pTiles = new unsigned int[cells]();
  layer->m_bOwnTiles = true;
}

}  // namespace

// ---- tileset ----

CCTMXTilesetInfo::CCTMXTilesetInfo()
    : m_uFirstGid(0), m_tTileSize(CCSizeZero), m_uSpacing(0), m_uMargin(0), m_tImageSize(CCSizeZero) {}

CCRect CCTMXTilesetInfo::rectForGID(unsigned int gid) {
  // The last column has no spacing after it, so one spacing is added before dividing by the step.
  // With tiles of 32, spacing 2, margin 1 and an image 136 wide, (136 - 2 + 2) / 34 gives 4
  // columns. With first gid 1, gid 7 is n = 6, column 2, row 1, at x = 2 * 34 + 1 = 69 and y = 34
  // + 1 = 35.
  const unsigned int n = gid - m_uFirstGid;
  const float stepX = m_tTileSize.width + m_uSpacing;
  const float stepY = m_tTileSize.height + m_uSpacing;
  const int counted = hostkit::clampedFromDouble<int>((m_tImageSize.width - 2.0f * m_uMargin + m_uSpacing) / stepX);
  const unsigned int columns = counted > 0 ? static_cast<unsigned int>(counted) : 0;
  // With no full column, as while the image size is still zero, the tiles count as one long row;
  // this also keeps % and / from dividing by zero.
  const unsigned int column = columns == 0 ? n : n % columns;
  const unsigned int row = columns == 0 ? 0 : n / columns;
  return CCRect(column * stepX + m_uMargin, row * stepY + m_uMargin, m_tTileSize.width, m_tTileSize.height);
}

// ---- layer ----

CCTMXLayerInfo::CCTMXLayerInfo()
    : m_pProperties(new CCStringToStringDictionary()),
      m_tLayerSize(CCSizeZero),
      m_pTiles(nullptr),
      m_bVisible(true),
      m_cOpacity(255),
      m_bOwnTiles(true),
      m_uMinGID(100000),
      m_uMaxGID(0),
      m_tOffset(CCPointZero) {}

CCTMXLayerInfo::~CCTMXLayerInfo() {
  CC_SAFE_RELEASE(m_pProperties);
  // Whoever takes over the array clears the flag, as CCTMXTiledMap::parseLayer does; otherwise it
  // would be freed twice.
  if (m_bOwnTiles) delete[] m_pTiles;
  m_pTiles = nullptr;
}

void CCTMXLayerInfo::setProperties(CCStringToStringDictionary* properties) { ccReplaceRetained(m_pProperties, properties); }

unsigned int CCTMXLayerInfo::cellCount() const {
  const double width = std::trunc(m_tLayerSize.width);
  const double height = std::trunc(m_tLayerSize.height);
  // The negated comparisons also catch NaN, and the product is checked as a double before it is
  // narrowed to unsigned. Fractions are cut first, so 10.7 x 4 has 40 cells.
  if (!(width > 0) || !(height > 0) || width * height > kTMXMaxLayerCells) return 0;
  return static_cast<unsigned int>(width * height);
}

// ---- map ----

CCTMXMapInfo::CCTMXMapInfo()
    : m_nOrientation(0),
      m_tMapSize(CCSizeZero),
      m_tTileSize(CCSizeZero),
      m_pLayers(nullptr),
      m_pTilesets(nullptr),
      m_pObjectGroups(nullptr),
      m_nParentElement(0),
      m_uParentGID(0),
      m_uExternalFirstGid(0),
      m_nLayerAttribs(0),
      m_bStoringCharacters(false),
      m_pProperties(nullptr),
      m_pTileProperties(nullptr),
      m_bRefused(false) {}

CCTMXMapInfo::~CCTMXMapInfo() {
  CC_SAFE_RELEASE(m_pTilesets);
  CC_SAFE_RELEASE(m_pLayers);
  CC_SAFE_RELEASE(m_pProperties);
  CC_SAFE_RELEASE(m_pTileProperties);
  CC_SAFE_RELEASE(m_pObjectGroups);
}

CCTMXMapInfo* CCTMXMapInfo::formatWithTMXFile(const char* tmxFile) {
  CCTMXMapInfo* info = new CCTMXMapInfo();
  if (info->initWithTMXFile(tmxFile)) {
    info->autorelease();
    return info;
  }
  delete info;
  return nullptr;
}

bool CCTMXMapInfo::initWithTMXFile(const char* tmxFile) {
  m_pTilesets = new CCMutableArray<CCTMXTilesetInfo*>();
  m_pLayers = new CCMutableArray<CCTMXLayerInfo*>();
  // Must be set before parsing, since image and external tileset paths are resolved against it.
  // The containers must exist by then too, because the handlers use them without a null check.
  m_sTMXFileName = CCFileUtils::fullPathFromRelativePath(tmxFile ? tmxFile : "");
  m_pObjectGroups = new CCMutableArray<CCTMXObjectGroup*>();
  m_pProperties = new CCStringToStringDictionary();
  m_pTileProperties = new CCMutableDictionary<int, CCStringToStringDictionary*>();
  m_sCurrentString.clear();
  m_bStoringCharacters = false;
  m_nLayerAttribs = kLayerDataNone;
  m_nParentElement = kParentNone;
  if (!parseXMLFile(m_sTMXFileName.c_str())) return false;
  // Elements nested where they do not belong can leave a layer whose end tag
  // closed another one.
  for (CCTMXLayerInfo* layer : *m_pLayers) giveEmptyTiles(layer);
  return true;
}

bool CCTMXMapInfo::parseXMLFile(const char* xmlFilename) {
  const std::string path = xmlFilename ? xmlFilename : "";
  // Only files being read at this moment are listed, so a loop is stopped while two tilesets may
  // still name the same file one after the other.
  if (std::find(m_openFiles.begin(), m_openFiles.end(), path) != m_openFiles.end()) {
    CCLog("TMX: %s names itself as a tileset; not read again", path.c_str());
    return false;
  }
  // The map file itself counts, which leaves room for three levels of tileset files below it.
  if (m_openFiles.size() >= kMaxOpenFiles) {
    CCLog("TMX: tilesets nested too deep at %s; not read", path.c_str());
    return false;
  }
  m_openFiles.push_back(path);
  CCSAXParser parser;
  parser.init("UTF-8");
  parser.setDelegator(this);
  const bool ok = parser.parse(path.c_str());
  m_openFiles.pop_back();
  // A refusal does not stop the parser, which may still report success, so the flag is checked as
  // well.
  return ok && !m_bRefused;
}

void CCTMXMapInfo::setLayers(CCMutableArray<CCTMXLayerInfo*>* layers) { ccReplaceRetained(m_pLayers, layers); }
void CCTMXMapInfo::setTilesets(CCMutableArray<CCTMXTilesetInfo*>* tilesets) { ccReplaceRetained(m_pTilesets, tilesets); }
void CCTMXMapInfo::setObjectGroups(CCMutableArray<CCTMXObjectGroup*>* groups) { ccReplaceRetained(m_pObjectGroups, groups); }
void CCTMXMapInfo::setProperties(CCStringToStringDictionary* properties) { ccReplaceRetained(m_pProperties, properties); }
void CCTMXMapInfo::setTileProperties(CCMutableDictionary<int, CCStringToStringDictionary*>* tileProperties) {
  ccReplaceRetained(m_pTileProperties, tileProperties);
}

// ---- SAX events ----

void CCTMXMapInfo::startElement(void* /*ctx*/, const char* name, const char** attributes) {
  if (m_bRefused) return;
  Attributes values;
  // The array alternates names and values and ends with null; emplace keeps the first value if a
  // name is repeated.
  for (int i = 0; attributes && attributes[i] && attributes[i + 1]; i += 2) values.emplace(attributes[i], attributes[i + 1]);
  const std::string element = name ? name : "";
  if (element == "map") {
    startMap(values);
  } else if (element == "tileset") {
    startTileset(values);
  } else if (element == "tile") {
    startTile(values);
  } else if (element == "layer") {
    startLayer(values);
  } else if (element == "objectgroup") {
    startObjectGroup(values);
  } else if (element == "image") {
    startImage(values);
  } else if (element == "data") {
    startData(values);
  } else if (element == "object") {
    startObject(values);
  } else if (element == "property") {
    startProperty(values);
  }
}

void CCTMXMapInfo::startMap(const Attributes& attributes) {
  const std::string& orientation = valueOf(attributes, "orientation");
  if (orientation == "orthogonal") {
    m_nOrientation = CCTMXOrientationOrtho;
  } else if (orientation == "isometric") {
    m_nOrientation = CCTMXOrientationIso;
  } else if (orientation == "hexagonal") {
    m_nOrientation = CCTMXOrientationHex;
  }
  m_tMapSize = CCSize(readFloat(valueOf(attributes, "width")), readFloat(valueOf(attributes, "height")));
  m_tTileSize = CCSize(readFloat(valueOf(attributes, "tilewidth")), readFloat(valueOf(attributes, "tileheight")));
  // Each start handler that can own properties sets this, and startProperty reads it. An
  // orientation not matched above leaves the value from the constructor.
  m_nParentElement = kParentMap;
}

void CCTMXMapInfo::startTileset(const Attributes& attributes) {
  const std::string& source = valueOf(attributes, "source");
  if (!source.empty()) {
    // The external file's own "tileset" element makes the tileset; the
    // editor writes its first gid only here, in the map.
    const unsigned int enclosingFirstGid = m_uExternalFirstGid;
    m_uExternalFirstGid = static_cast<unsigned int>(readInt(valueOf(attributes, "firstgid")));
    // The result is not checked: an external tileset that cannot be read adds nothing, but the
    // rest of the map is still parsed. The previous first gid is put back afterwards because these
    // elements can nest.
    parseXMLFile(CCFileUtils::fullPathFromRelativeFile(source.c_str(), m_sTMXFileName.c_str()));
    m_uExternalFirstGid = enclosingFirstGid;
    return;
  }
  CCTMXTilesetInfo* tileset = new CCTMXTilesetInfo();
  tileset->m_sName = valueOf(attributes, "name");
  const auto firstGid = attributes.find("firstgid");
  // The element's own "firstgid" wins; without one, the value left by the enclosing "source"
  // element applies, which is 0 outside an external file.
  tileset->m_uFirstGid =
      firstGid != attributes.end() ? static_cast<unsigned int>(readInt(firstGid->second)) : m_uExternalFirstGid;
  tileset->m_uSpacing = static_cast<unsigned int>(readInt(valueOf(attributes, "spacing")));
  tileset->m_uMargin = static_cast<unsigned int>(readInt(valueOf(attributes, "margin")));
  tileset->m_tTileSize = CCSize(readFloat(valueOf(attributes, "tilewidth")), readFloat(valueOf(attributes, "tileheight")));
  m_pTilesets->addObject(tileset);
  tileset->release();
}

void CCTMXMapInfo::startTile(const Attributes& attributes) {
  CCTMXTilesetInfo* tileset = m_pTilesets->getLastObject();
  if (tileset == nullptr) return;
  // Ids in the file count from 0 within their tileset, while the dictionary is keyed by map-wide
  // gid: first gid 101 and id 4 give key 105.
  m_uParentGID = tileset->m_uFirstGid + static_cast<unsigned int>(readInt(valueOf(attributes, "id")));
  CCStringToStringDictionary* properties = new CCStringToStringDictionary();
  m_pTileProperties->setObject(properties, static_cast<int>(m_uParentGID));
  properties->release();
  m_nParentElement = kParentTile;
}

void CCTMXMapInfo::startLayer(const Attributes& attributes) {
  CCTMXLayerInfo* layer = new CCTMXLayerInfo();
  layer->m_sName = valueOf(attributes, "name");
  layer->m_tLayerSize = CCSize(readFloat(valueOf(attributes, "width")), readFloat(valueOf(attributes, "height")));
  const double width = std::trunc(layer->m_tLayerSize.width);
  const double height = std::trunc(layer->m_tLayerSize.height);
  // Negative and NaN sizes fail the comparisons and the product is formed in double, so it cannot
  // wrap around before the limit is tested. A zero size passes and makes a layer without cells.
  if (!(width >= 0) || !(height >= 0) || width * height > kTMXMaxLayerCells) {
    CCLog("TMX: layer \"%s\" of %g x %g cells refused; the map is not read", layer->m_sName.c_str(),
          layer->m_tLayerSize.width, layer->m_tLayerSize.height);
    m_bRefused = true;
    // The layer is in no array yet, so this frees it.
    layer->release();
    return;
  }
  layer->m_bVisible = valueOf(attributes, "visible") != "0";
  // A missing attribute needs its own case, since atof would read it as 0 and make the layer fully
  // transparent; "1" becomes 255.
  const std::string& opacity = valueOf(attributes, "opacity");
  // Kept in 8 bits, as the layer stores it.
  layer->m_cOpacity =
      opacity.empty() ? 255
                      : static_cast<unsigned char>(hostkit::clampedFromDouble<int>(255.0 * std::atof(opacity.c_str())));
  layer->m_tOffset = CCPoint(readFloat(valueOf(attributes, "x")), readFloat(valueOf(attributes, "y")));
  // From here until the next layer starts, this is the last entry, which is how the data and
  // property handlers find it.
  m_pLayers->addObject(layer);
  layer->release();
  m_nParentElement = kParentLayer;
}

void CCTMXMapInfo::startObjectGroup(const Attributes& attributes) {
  CCTMXObjectGroup* group = new CCTMXObjectGroup();
  group->setGroupName(valueOf(attributes, "name").c_str());
  // The file gives the offset in tiles: x = 2 with tiles 32 wide becomes 64. This relies on
  // startMap having already read the tile size.
  group->setPositionOffset(CCPoint(readFloat(valueOf(attributes, "x")) * m_tTileSize.width,
                                   readFloat(valueOf(attributes, "y")) * m_tTileSize.height));
  m_pObjectGroups->addObject(group);
  group->release();
  m_nParentElement = kParentObjectGroup;
}

void CCTMXMapInfo::startImage(const Attributes& attributes) {
  CCTMXTilesetInfo* tileset = m_pTilesets->getLastObject();
  if (tileset == nullptr) return;
  // Relative to the map file, also inside an external tileset file.
  tileset->m_sSourceImage =
      CCFileUtils::fullPathFromRelativeFile(valueOf(attributes, "source").c_str(), m_sTMXFileName.c_str());
}

void CCTMXMapInfo::startData(const Attributes& attributes) {
  // Each "data" element says its own encoding.
  m_nLayerAttribs = kLayerDataNone;
  m_bStoringCharacters = false;
  // For other encodings no text is collected and endData returns early, so endLayer fills the
  // layer with empty cells. Compression is looked at only for base64 data.
  if (valueOf(attributes, "encoding") != "base64") return;
  m_nLayerAttribs |= kLayerDataBase64;
  m_bStoringCharacters = true;
  m_sCurrentString.clear();
  const std::string& compression = valueOf(attributes, "compression");
  if (compression == "gzip") {
    m_nLayerAttribs |= kLayerDataGzip;
  } else if (compression == "zlib") {
    m_nLayerAttribs |= kLayerDataZlib;
  }
}

void CCTMXMapInfo::startObject(const Attributes& attributes) {
  CCTMXObjectGroup* group = m_pObjectGroups->getLastObject();
  if (group == nullptr) return;
  const CCPoint& offset = group->getPositionOffset();
  CCStringToStringDictionary* object = new CCStringToStringDictionary();
  // These go in before nested "property" elements are read. As the first value of a name stays, a
  // custom property called "x" or "name" cannot replace the built-in one. Absent attributes are
  // stored as empty strings.
  setProperty(object, "name", valueOf(attributes, "name"));
  setProperty(object, "type", valueOf(attributes, "type"));
  const long long x =
      static_cast<long long>(readInt(valueOf(attributes, "x"))) + hostkit::clampedFromDouble<int>(offset.x);
  // The sum is formed in long long and then clamped, so two large ints cannot overflow.
  setProperty(object, "x", formatInt(clampToInt(x)));
  // From the file's top-left origin to the lower-left corner, bottom-left origin.
  const long long y =
      static_cast<long long>(hostkit::clampedFromDouble<int>(double(m_tMapSize.height) * m_tTileSize.height)) -
      readInt(valueOf(attributes, "y")) - hostkit::clampedFromDouble<int>(offset.y) -
      readInt(valueOf(attributes, "height"));
  // A map 10 tiles high with tiles of 32 is 320 high; an object at y 64 with height 32 and no
  // group offset gets 320 - 64 - 0 - 32 = 224.
  setProperty(object, "y", formatInt(clampToInt(y)));
  setProperty(object, "width", valueOf(attributes, "width"));
  setProperty(object, "height", valueOf(attributes, "height"));
  group->getObjects()->addObject(object);
  object->release();
  m_nParentElement = kParentObject;
}

void CCTMXMapInfo::startProperty(const Attributes& attributes) {
  CCStringToStringDictionary* target = nullptr;
  // The owner is the newest record of the current kind. If there is none, target stays null and
  // setProperty drops the value; with no current owner the property is skipped.
  switch (m_nParentElement) {
    case kParentMap:
      target = m_pProperties;
      break;
    case kParentLayer:
      if (CCTMXLayerInfo* layer = m_pLayers->getLastObject()) target = layer->getProperties();
      break;
    case kParentObjectGroup:
      if (CCTMXObjectGroup* group = m_pObjectGroups->getLastObject()) target = group->getProperties();
      break;
    case kParentObject:
      if (CCTMXObjectGroup* group = m_pObjectGroups->getLastObject()) target = group->getObjects()->getLastObject();
      break;
    case kParentTile:
      target = m_pTileProperties->objectForKey(static_cast<int>(m_uParentGID));
      break;
    default:
      return;
  }
  setProperty(target, valueOf(attributes, "name"), valueOf(attributes, "value"));
}

void CCTMXMapInfo::endElement(void* /*ctx*/, const char* name) {
  if (m_bRefused) return;
  const std::string element = name ? name : "";
  if (element == "data") {
    endData();
  } else if (element == "layer") {
    endLayer();
    m_nParentElement = kParentNone;
  } else if (element == "map" || element == "objectgroup" || element == "object") {
    // The enclosing element is not restored, so a group's own properties are picked up only when
    // they come before its objects.
    m_nParentElement = kParentNone;
  }
}

void CCTMXMapInfo::endData() {
  if (!(m_nLayerAttribs & kLayerDataBase64)) return;
  m_bStoringCharacters = false;
  std::string text;
  // Swapping takes the text without a copy and leaves the buffer empty, even when there is no
  // layer to receive it.
  text.swap(m_sCurrentString);
  CCTMXLayerInfo* layer = m_pLayers->getLastObject();
  if (layer == nullptr) return;

  unsigned char* bytes = nullptr;
  const int decoded = base64Decode(reinterpret_cast<unsigned char*>(text.data()), static_cast<unsigned int>(text.size()), &bytes);
  int length = decoded;
  const unsigned int cells = layer->cellCount();
  if (bytes != nullptr && (m_nLayerAttribs & (kLayerDataGzip | kLayerDataZlib))) {
    unsigned char* inflated = nullptr;
    // The hint is the expected size, four bytes per cell. The compressed bytes are freed whatever
    // the outcome; if nothing was inflated, bytes becomes null and no gid is read below.
    length = ZipUtils::ccInflateMemoryWithHint(bytes, static_cast<unsigned int>(decoded), &inflated, cells * 4);
    delete[] bytes;
    bytes = inflated;
  }
  // Exactly one gid per cell; cells the data do not reach stay empty.
  unsigned int* tiles = new unsigned int[cells]();
  // A trailing partial gid is dropped and surplus gids are ignored: for a 2 x 2 layer, 14 bytes
  // give 3 gids and leave the fourth cell 0.
  const unsigned int available = bytes != nullptr && length > 0 ? static_cast<unsigned int>(length) / 4 : 0;
  const unsigned int count = std::min(available, cells);
  // The flip bits are masked off so that the rest can be compared with the tilesets' first gids.
  for (unsigned int i = 0; i < count; ++i) tiles[i] = readLittleEndian32(bytes + 4 * i) & ~kTMXTileFlipFlags;
  delete[] bytes;
  if (count < cells) {
    CCLog("TMX: layer \"%s\" has %u of its %u tiles; the rest are empty", layer->m_sName.c_str(), count, cells);
  }
  // A second "data" element in the same layer replaces the array made by the first.
  if (layer->m_bOwnTiles) delete[] layer->m_pTiles;
  layer->m_pTiles = tiles;
  layer->m_bOwnTiles = true;
}

void CCTMXMapInfo::endLayer() { giveEmptyTiles(m_pLayers->getLastObject()); }

// A SAX parser may deliver one run of text in several pieces, so each is appended, using its
// length rather than relying on a terminator.
void CCTMXMapInfo::textHandler(void* /*ctx*/, const char* text, int length) {
  if (m_bStoringCharacters && text != nullptr && length > 0) m_sCurrentString.append(text, static_cast<size_t>(length));
}

}  // namespace crane2d
