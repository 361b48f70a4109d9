/*
 * Turns a numeric level into the tag printed in log lines.
 */
#include "framework/logger/VLLogger.h"

const char* VLLogger::levelName(int level) {
  switch (level) {
    case 1:
      return "DEBUG";
    case 2:
      return "INFO";
    case 3:
      return "WARNING";
    default:
      return "ERROR";
  }
}
