/*
 * Finds the pictures in a folder and decodes them, with the cheap checks first. Both list and load
 * go through loadPicture, which has readFile check the file's type, size and leading bytes, takes
 * the dimensions from headerSize, and only then runs a decoder. For thumbnails, list asks for a
 * reduced JPEG decode and lets shrink average the result down to size, while load decodes the
 * picture whole. Nothing is kept between calls.
 */
#include "hostkit/media/PictureLibrary.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

namespace hostkit {
namespace {

// The first byte is the most significant: 0x01 0x2C gives 300. There is no bounds check, so the
// caller must make sure that at + count is within the bytes; a count above 4 would lose the top
// ones.
std::uint32_t bigEndian(const std::vector<std::uint8_t>& bytes, size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[at + i];
  return value;
}

// The size in a JPEG's start-of-frame segment, found by walking the markers.
bool jpegSize(const std::vector<std::uint8_t>& bytes, std::uint64_t& width, std::uint64_t& height) {
  // Skips the two-byte start-of-image marker. From here `at` should stand on the 0xFF of a marker
  // at each turn, and the loop needs four bytes there: the marker and its length.
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return false;
    const std::uint8_t marker = bytes[at + 1];
    // Padding may repeat 0xFF before a marker, so the step is one byte and the last 0xFF is still
    // read as the marker's first half.
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // These markers stand alone; reading a length after them would take unrelated bytes for one.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    const size_t length = bigEndian(bytes, at + 2, 2);
    // The frame headers share the range C0 to CF with three other markers: C4 (Huffman tables), C8
    // (reserved) and CC (arithmetic conditioning).
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // The length and a precision byte come before the sizes, and height comes before width, so
      // the last byte read is at + 8.
      if (at + 9 > bytes.size()) return false;
      height = bigEndian(bytes, at + 5, 2);
      width = bigEndian(bytes, at + 7, 2);
      return true;
    }
    // The length includes its own two bytes, so less than 2 is malformed. A segment at 2 with
    // length 16 puts the next marker at 2 + 2 + 16 = 20.
    if (length < 2) return false;
    at += 2 + length;
  }
  return false;
}

bool readFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  struct stat info {};
  // Only a regular file is opened; opening a pipe, for one, could block.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (static_cast<std::uint64_t>(info.st_size) > PictureLibrary::kMaxFileBytes) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  // The leading bytes first: other files are not read through.
  std::uint8_t lead[8] = {};
  file.read(reinterpret_cast<char*>(lead), sizeof lead);
  if (file.gcount() != sizeof lead || sniffImageKind(lead, sizeof lead) == ImageFileKind::Unknown) return false;
  bytes.assign(lead, lead + sizeof lead);
  bytes.resize(static_cast<size_t>(info.st_size));
  const std::streamsize rest = static_cast<std::streamsize>(bytes.size() - sizeof lead);
  file.read(reinterpret_cast<char*>(bytes.data() + sizeof lead), rest);
  // A file that became shorter after stat fails here instead of passing on zero-filled bytes.
  return file.gcount() == rest;
}

}  // namespace

bool PictureLibrary::headerSize(const std::vector<std::uint8_t>& bytes, std::uint64_t& width, std::uint64_t& height) {
  switch (sniffImageKind(bytes.data(), bytes.size())) {
    case ImageFileKind::Png:
      // The signature, then the header chunk: length, "IHDR", width, height.
      if (bytes.size() < 24) return false;
      // Offset 16 is 8 bytes of signature, 4 of length and 4 of chunk name; with two 4-byte sizes
      // the header needs 24 bytes.
      width = bigEndian(bytes, 16, 4);
      height = bigEndian(bytes, 20, 4);
      return true;
    case ImageFileKind::Jpeg: return jpegSize(bytes, width, height);
    case ImageFileKind::Unknown: break;
  }
  return false;
}

namespace {

// The picture whole, or (`previewSide` above 0) a JPEG at least that large
// decoded smaller; huge pictures are refused before any pixel is decoded.
bool loadPicture(const std::string& path, unsigned previewSide, DecodedImage& out) {
  std::vector<std::uint8_t> bytes;
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  if (!readFile(path, bytes) || !PictureLibrary::headerSize(bytes, width, height)) return false;
  // The 64-bit product cannot overflow, as each side has at most 32 bits. A picture of 8000 x 5000
  // is exactly at the limit and passes.
  if (width == 0 || height == 0 || width * height > PictureLibrary::kMaxPixels) return false;
  const bool decoded = previewSide > 0 && sniffImageKind(bytes.data(), bytes.size()) == ImageFileKind::Jpeg
                           ? decodeJpegPreview(bytes.data(), bytes.size(), previewSide, out)
                           : decodeImage(bytes.data(), bytes.size(), out);
  return decoded && out.width > 0 && out.height > 0;
}

}  // namespace

bool PictureLibrary::load(const std::string& path, DecodedImage& out) { return loadPicture(path, 0, out); }

// One scale for both sides keeps the proportions: 576 x 288 with side 144 gives 0.25 and so 144 x
// 72. The cap of 1.0 prevents enlarging, and a side that would round down to 0 becomes 1. The
// image must not be empty.
DecodedImage PictureLibrary::shrink(const DecodedImage& image, unsigned side) {
  const double scale = std::min(1.0, static_cast<double>(side) / std::max(image.width, image.height));
  DecodedImage small;
  small.width = std::max(1u, static_cast<unsigned>(image.width * scale));
  small.height = std::max(1u, static_cast<unsigned>(image.height * scale));
  small.bitsPerComponent = 8;
  small.sourceHasAlpha = image.sourceHasAlpha;
  small.rgba.resize(static_cast<size_t>(small.width) * small.height * 4);
  // Each small pixel is the mean of the source block it covers.
  for (unsigned y = 0; y < small.height; ++y) {
    // Neighbouring blocks share their bounds, so no source row is skipped or counted twice: 5 rows
    // made into 2 give rows 0-1 and 2-4.
    const unsigned top = y * image.height / small.height;
    const unsigned bottom = std::max(top + 1, (y + 1) * image.height / small.height);
    for (unsigned x = 0; x < small.width; ++x) {
      const unsigned left = x * image.width / small.width;
      const unsigned right = std::max(left + 1, (x + 1) * image.width / small.width);
      // The colours are premultiplied, so transparent pixels add no colour of their own to the
      // mean.
      unsigned long sum[4] = {0, 0, 0, 0};
      for (unsigned sy = top; sy < bottom; ++sy)
        for (unsigned sx = left; sx < right; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4 + c];
      const unsigned long count = static_cast<unsigned long>(bottom - top) * (right - left);
      for (int c = 0; c < 4; ++c)
        small.rgba[(static_cast<size_t>(y) * small.width + x) * 4 + c] = static_cast<std::uint8_t>(sum[c] / count);
    }
  }
  return small;
}

// A folder that cannot be opened gives an empty list, the same as one without pictures.
std::vector<PictureEntry> PictureLibrary::list(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (!name.empty() && name[0] != '.') names.push_back(name);
    }
    closedir(dir);
  }
  // readdir promises no order. Sorting before the cap applies makes the same pictures appear each
  // time; the order is by byte, so capitals come before small letters.
  std::sort(names.begin(), names.end());
  std::vector<PictureEntry> pictures;
  for (const std::string& name : names) {
    // The cap counts pictures that loaded, so unreadable files do not use up places.
    if (pictures.size() >= kMaxPictures) break;
    PictureEntry entry{folder + "/" + name, name, {}};
    DecodedImage preview;
    if (!loadPicture(entry.path, kThumbnailSide, preview)) continue;
    // The preview can still be larger than the thumbnail: a PNG arrives whole, and a JPEG is
    // reduced only to at least this side.
    entry.thumbnail = shrink(preview, kThumbnailSide);
    pictures.push_back(std::move(entry));
  }
  return pictures;
}

}  // namespace hostkit
