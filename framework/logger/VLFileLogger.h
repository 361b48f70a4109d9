#ifndef FRAMEWORK_LOGGER_VLFILELOGGER_H
#define FRAMEWORK_LOGGER_VLFILELOGGER_H

#include <cstdio>
#include <string>

#include "framework/logger/VLLogger.h"

// Writes "[time][LEVEL]text\n" lines to one file, emptied when opened.
// Lines reach the file at once only in fast-flush mode.
class VLFileLogger : public VLLogger {
 public:
  VLFileLogger() = default;
  ~VLFileLogger() override;
  VLFileLogger(const VLFileLogger&) = delete;
  VLFileLogger& operator=(const VLFileLogger&) = delete;

  // Closes the open file and opens (empties) this one; a file that cannot be
  // opened leaves the logger silent.
  void setFileName(const std::string& path);
  const std::string& getFileName() const { return m_fileName; }
  // Sets the name only: nothing is opened, closed or renamed.
  void setLogFileName(const std::string& name) { m_fileName = name; }
  // The open file, null when none.
  FILE* getFileHandler() const { return m_pFile; }
  // Null closes the file. Any other file but the logger's own is refused
  // (logged): it is another logger's, or gone, and would be closed twice.
  void setFileHandler(FILE* file);
  void setFastFlush(bool on) { m_bFastFlush = on; }
  bool getFastFlush() const { return m_bFastFlush; }

  void emit(int level, const char* text) override;

 private:
  FILE* m_pFile = nullptr;
  std::string m_fileName;
  bool m_bFastFlush = false;
};

#endif
