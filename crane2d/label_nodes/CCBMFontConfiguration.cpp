/*
 * Reads bitmap font control files and caches the result by file name. FNTConfigLoadFile() asks the
 * cache first and otherwise builds a configuration, whose parseConfigFile() loads the bytes and
 * passes them to parseConfigText(). That splits them into lines and picks a parser by prefix; the
 * parsers fetch their values through valueText() and the checked number readers. Bad or missing
 * input raises no error: it leaves the affected fields alone, so a configuration may be empty or
 * partly filled.
 */
#include "crane2d/label_nodes/CCBMFontConfiguration.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>

#include "crane2d/cocoa/CCMutableDictionary.h"
#include "crane2d/platform/CCFileUtils.h"

namespace crane2d {
namespace {

// Created by the first FNTConfigLoadFile() and null again after FNTConfigRemoveCache().
CCMutableDictionary<std::string, CCBMFontConfiguration*>* configurations = nullptr;

bool startsWith(const std::string& line, const char* prefix) {
  return line.compare(0, std::strlen(prefix), prefix) == 0;
}

// The text after the key's first occurrence, up to the next space.
bool valueText(const std::string& line, const char* key, std::string* out) {
  // The search ignores word boundaries: a key such as "offset=" would match inside "xoffset=".
  // Check new keys against the ones that can precede them on the line.
  const size_t at = line.find(key);
  if (at == std::string::npos) return false;
  const size_t begin = at + std::strlen(key);
  // A space right after the key gives an empty text, which the number readers refuse.
  const size_t end = line.find(' ', begin);
  *out = line.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
  return true;
}

// Checked conversions: the leading number of the text, or false when there
// is none or it does not fit the type (the field then keeps its value).
bool parseInt(const char* text, const char** end, long long low, long long high, long long* out) {
  char* stop = nullptr;
  // strtoll sets errno on overflow but never clears it, so an old ERANGE would make a good number
  // look bad.
  errno = 0;
  const long long value = std::strtoll(text, &stop, 10);
  if (stop == text || errno == ERANGE || value < low || value > high) return false;
  // Text after the number is no error; for "12,5" the value is 12 and the end points at the comma.
  if (end) *end = stop;
  *out = value;
  return true;
}

bool readInt(const std::string& text, int* out) {
  long long value;
  if (!parseInt(text.c_str(), nullptr, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &value))
    return false;
  *out = static_cast<int>(value);
  return true;
}

bool readUnsigned(const std::string& text, unsigned int* out) {
  long long value;
  // The lower bound of 0 refuses "-1" instead of letting the cast turn it into 4294967295.
  if (!parseInt(text.c_str(), nullptr, 0, std::numeric_limits<unsigned int>::max(), &value)) return false;
  *out = static_cast<unsigned int>(value);
  return true;
}

bool readFloat(const std::string& text, float* out) {
  char* stop = nullptr;
  errno = 0;
  const float value = std::strtof(text.c_str(), &stop);
  // strtof also accepts "inf" and "nan", which isfinite() keeps out of the glyph rectangles.
  if (stop == text.c_str() || errno == ERANGE || !std::isfinite(value)) return false;
  *out = value;
  return true;
}

// Offsets and the advance are read as integers and kept to 16 bits.
bool readShort(const std::string& text, short* out) {
  int value;
  // Numbers beyond 16 bits wrap, so 65535 is stored as -1 and 70000 as 4464; those beyond int are
  // refused.
  if (!readInt(text, &value)) return false;
  *out = static_cast<short>(static_cast<unsigned short>(static_cast<unsigned int>(value) & 0xFFFFu));
  return true;
}

// The reader's result is dropped because a refused text leaves *field untouched, so the value the
// field held before the call serves as its default.
template <typename T>
void readKey(const std::string& line, const char* key, T* field, bool (*reader)(const std::string&, T*)) {
  std::string text;
  if (valueText(line, key, &text)) reader(text, field);
}

// The absolute, lexically normal form, without a trailing separator.
std::filesystem::path normalPath(const std::string& text) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(text, error).lexically_normal();
  // A path such as "/a/b/" ends in an empty component; dropping it gives "/a/b", so a folder
  // compares the same with or without the separator.
  if (!path.has_filename()) path = path.parent_path();
  return path;
}

// The root folder never counts: it is what an unset folder reads as.
bool isWithin(const std::filesystem::path& path, const std::string& folder) {
  if (folder.empty()) return false;
  const std::filesystem::path base = normalPath(folder);
  if (base == base.root_path()) return false;
  // Against "/res/fonts", "/res/fonts/a.png" gives "a.png" and is inside, while "/res/img/a.png"
  // gives "../img/a.png" and is not. Comparing whole components also keeps "/res/fonts2" from
  // passing as part of "/res/fonts", which a plain prefix test would allow.
  const std::filesystem::path relative = path.lexically_relative(base);
  return !relative.empty() && *relative.begin() != "..";
}

// A page may lie in another folder of the game's resources (a sibling of the
// control file's), never outside them; outside those folders only beside or
// below its control file.
bool isAllowedPage(const std::string& page, const std::string& controlFolder) {
  const std::filesystem::path normal = normalPath(page);
  return isWithin(normal, controlFolder) || isWithin(normal, CCFileUtils::getResourcePath()) ||
         isWithin(normal, CCFileUtils::getWriteablePath());
}

}  // namespace

// Does not return null: if the file cannot be read, the caller gets a configuration with no
// glyphs. The object is autoreleased, so retain it to keep it.
CCBMFontConfiguration* CCBMFontConfiguration::configurationWithFNTFile(const char* fntFile) {
  auto* configuration = new CCBMFontConfiguration();
  configuration->parseConfigFile(fntFile);
  configuration->autorelease();
  return configuration;
}

// The pointer leads into the configuration's own table and must not be used after the
// configuration is gone.
const _BMFontDef* CCBMFontConfiguration::fontDefFor(unsigned int charID) const {
  auto found = m_pFontDefDictionary.find(charID);
  return found == m_pFontDefDictionary.end() ? nullptr : &found->second;
}

// The key must be built as in parseKerningEntry(). An unknown pair gives 0, the same as a pair
// without adjustment.
int CCBMFontConfiguration::kerningAmount(unsigned int key) const {
  auto found = m_pKerningDictionary.find(key);
  return found == m_pKerningDictionary.end() ? 0 : found->second;
}

void CCBMFontConfiguration::parseConfigFile(const char* controlFile) {
  if (!controlFile) return;
  const char* fullPath = CCFileUtils::fullPathFromRelativePath(controlFile);
  unsigned long size = 0;
  // The unique_ptr takes over the buffer and frees it with delete[] on each way out.
  std::unique_ptr<unsigned char[]> data(CCFileUtils::getFileData(fullPath, "rb", &size));
  if (!data) return;
  // The name is passed on as the caller gave it, since parseImageFileName() resolves the page's
  // file against it.
  parseConfigText(reinterpret_cast<const char*>(data.get()), size, controlFile);
}

void CCBMFontConfiguration::parseConfigText(const char* text, size_t length, const char* controlFile) {
  size_t begin = 0;
  while (begin < length) {
    const char* newline = static_cast<const char*>(std::memchr(text + begin, '\n', length - begin));
    // The text needs no terminating zero. A last line without a newline ends at length, and begin
    // then becomes length + 1, which stops the loop.
    const size_t end = newline ? static_cast<size_t>(newline - text) : length;
    const std::string line(text + begin, end - begin);
    begin = end + 1;

    // The order of these tests matters: a "chars count" line also starts with "char", so it must
    // be caught earlier or it would be stored as a glyph.
    if (startsWith(line, "info face")) {
      parseInfoArguments(line);
    } else if (startsWith(line, "common lineHeight")) {
      parseCommonArguments(line);
    } else if (startsWith(line, "page id")) {
      parseImageFileName(line, controlFile);
    } else if (startsWith(line, "chars c")) {
      // the glyph count
    } else if (startsWith(line, "char")) {
      _BMFontDef definition;
      parseCharacterDefinition(line, &definition);
      m_pFontDefDictionary[definition.charID] = definition;  // a repeated id: the later line wins
    } else if (startsWith(line, "kerning first")) {
      parseKerningEntry(line);
    }
  }
}

void CCBMFontConfiguration::parseInfoArguments(const std::string& line) {
  std::string text;
  if (!valueText(line, "padding=", &text)) return;
  // top, right, bottom, left; a value that cannot be read ends the list
  int* fields[] = {&m_tPadding.top, &m_tPadding.right, &m_tPadding.bottom, &m_tPadding.left};
  const char* at = text.c_str();
  // "1,2,3,4" fills all four sides; "5,6" sets top and right and leaves the others. parseInt()
  // moves at past each number, so the next character has to be the comma.
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (*at != ',') return;
      ++at;
    }
    long long value;
    if (!parseInt(at, &at, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), &value)) return;
    *fields[i] = static_cast<int>(value);
  }
}

void CCBMFontConfiguration::parseCommonArguments(const std::string& line) {
  readKey(line, "lineHeight=", &m_uCommonHeight, readUnsigned);
}

void CCBMFontConfiguration::parseImageFileName(const std::string& line, const char* controlFile) {
  // The name is taken between quotes, not through valueText(), so it may contain spaces.
  const size_t open = line.find('"');
  if (open == std::string::npos) return;
  const size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return;
  const std::string file = line.substr(open + 1, close - open - 1);
  const char* path = CCFileUtils::fullPathFromRelativeFile(file.c_str(), controlFile);
  const char* folder = CCFileUtils::fullPathFromRelativeFile("", controlFile);
  // A refused page leaves m_sAtlasName as it was; with several page lines, the last accepted one
  // wins.
  if (path == nullptr || !isAllowedPage(path, folder ? folder : "")) return;
  m_sAtlasName = path;
}

// Values are found by key, so their order on the line is free. "x=" cannot match in "xoffset=" or
// "xadvance=", where another letter follows the x.
void CCBMFontConfiguration::parseCharacterDefinition(const std::string& line, _BMFontDef* definition) {
  readKey(line, "id=", &definition->charID, readUnsigned);
  readKey(line, "x=", &definition->rect.origin.x, readFloat);
  readKey(line, "y=", &definition->rect.origin.y, readFloat);
  readKey(line, "width=", &definition->rect.size.width, readFloat);
  readKey(line, "height=", &definition->rect.size.height, readFloat);
  readKey(line, "xoffset=", &definition->xOffset, readShort);
  readKey(line, "yoffset=", &definition->yOffset, readShort);
  readKey(line, "xadvance=", &definition->xAdvance, readShort);
}

void CCBMFontConfiguration::parseKerningEntry(const std::string& line) {
  int first = 0;
  int second = 0;
  int amount = 0;
  readKey(line, "first=", &first, readInt);
  readKey(line, "second=", &second, readInt);
  readKey(line, "amount=", &amount, readInt);
  // The first id goes in the upper 16 bits and the second in the lower: 65 and 86 give 65 * 65536
  // + 86 = 4259926. Pairs keep distinct keys as long as both ids are below 65536.
  const uint32_t key = static_cast<uint32_t>(first) * 65536u + static_cast<uint32_t>(second);
  m_pKerningDictionary[key] = amount;  // a repeated pair: the later line wins
}

// The cache key is the name as given, so two spellings of one path are parsed separately. A file
// that could not be read is cached too and is not tried again until the cache is removed.
CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile) {
  if (!configurations) configurations = new CCMutableDictionary<std::string, CCBMFontConfiguration*>();
  const std::string key = fntFile ? fntFile : "";
  CCBMFontConfiguration* configuration = configurations->objectForKey(key);
  if (!configuration) {
    configuration = CCBMFontConfiguration::configurationWithFNTFile(fntFile);
    configurations->setObject(configuration, key);
  }
  return configuration;
}

void FNTConfigRemoveCache() {
  if (!configurations) return;
  configurations->removeAllObjects();
  configurations->release();
  // Cleared so that the next FNTConfigLoadFile() starts a new cache instead of using the released
  // one.
  configurations = nullptr;
}

}  // namespace crane2d
