#ifndef FRAMEWORK_LOGGER_VLLOGGER_H
#define FRAMEWORK_LOGGER_VLLOGGER_H

// Levels: 1 DEBUG, 2 INFO, 3 WARNING, anything else ERROR. Entries below the
// logger's level are dropped.
class VLLogger {
 public:
  VLLogger() = default;
  virtual ~VLLogger() = default;

  // The text is written as it is, never used as a format.
  virtual void emit(int level, const char* text) = 0;

  void setLevel(int level) { m_nLevel = level; }
  int getLevel() const { return m_nLevel; }

  static const char* levelName(int level);

 protected:
  int m_nLevel = 1;
};

#endif
