/*
 * Owns one log file and writes timestamped lines to it. setFileName opens it, emit filters by
 * level and appends, and the destructor closes it; a null handle turns emit into a no-op.
 */
#include "framework/logger/VLFileLogger.h"

#include <ctime>

#include "hostkit/foundation/SystemLog.h"

VLFileLogger::~VLFileLogger() {
  if (m_pFile) std::fclose(m_pFile);
}

void VLFileLogger::setFileName(const std::string& path) {
  m_fileName = path;
  if (m_pFile) {
    std::fclose(m_pFile);
    m_pFile = nullptr;
  }
  m_pFile = std::fopen(path.c_str(), "w");
}

void VLFileLogger::setFileHandler(FILE* file) {
  if (file == m_pFile) return;
  if (file != nullptr) {
    hostkit::systemLog("m_file_handler refused: only nil or the logger's own file");
    return;
  }
  // Reached only with a null argument and an open file, because equal pointers returned above.
  std::fclose(m_pFile);
  m_pFile = nullptr;
}

void VLFileLogger::emit(int level, const char* text) {
  if (!m_pFile || level < m_nLevel) return;
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::fprintf(m_pFile, "[%s][%s]%s\n", stamp, levelName(level), text ? text : "");
  if (m_bFastFlush) std::fflush(m_pFile);
}
