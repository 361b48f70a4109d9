/*
 * Gives a test a folder that lasts as long as the object: the constructor creates it, write fills
 * it and returns full paths, and the destructor deletes everything.
 */
#ifndef TESTS_CRANE2D_FILES_TEMPFOLDER_H
#define TESTS_CRANE2D_FILES_TEMPFOLDER_H

#include <filesystem>
#include <fstream>
#include <string>

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the six X characters in place, so it needs a mutable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "crane2d-files-XXXXXX").string();
    m_path = mkdtemp(pattern.data()) ? pattern : "";
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(m_path, ec);
  }
  const std::string& path() const { return m_path; }

  std::string write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path full = std::filesystem::path(m_path) / relative;
    // An output stream creates no missing folders.
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << bytes;
    return full.string();
  }

 private:
  std::string m_path;
};

#endif
