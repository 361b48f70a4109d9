#ifndef CRANE2D_PLATFORM_CCCOMMON_H
#define CRANE2D_PLATFORM_CCCOMMON_H

namespace crane2d {

// The device language as CCApplication::getCurrentLanguage reports it.
enum ccLanguageType {
  kLanguageEnglish = 0,
  kLanguageChinese = 1,
  kLanguageFrench = 2,
  kLanguageItalian = 3,
  kLanguageGerman = 4,
  kLanguageSpanish = 5,
  kLanguageRussian = 6,
};

// Longest text one CCLog call prints, terminator included; longer text is cut.
constexpr int kMaxLogLength = 160 * 1024;

// Prints "Crane2d: ", the formatted text and a newline on standard output.
// Pass outside text as an argument ("%s"), never as the format.
void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Shows a system alert with the title and message (either may be null) and
// one "OK" button; returns at once.
void CCMessageBox(const char* message, const char* title);

}  // namespace crane2d

#endif
