#ifndef CLASSES_VLMPAGENT_H
#define CLASSES_VLMPAGENT_H

// STAND-IN until the analytics facade lands: the two members the
// application object uses. The scripts never start this client here, so
// isInited stays false and flush only counts.
class VLMPAgent {
 public:
  static bool isInited;
  static int flushCount;
  static void flush() { ++flushCount; }
};

#endif
