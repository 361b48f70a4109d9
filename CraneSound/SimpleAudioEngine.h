#ifndef CRANESOUND_SIMPLEAUDIOENGINE_H
#define CRANESOUND_SIMPLEAUDIOENGINE_H

// STAND-IN until the sound engine lands: the shared engine the application
// object stops at exit. It plays nothing.
namespace CraneSound {

class SimpleAudioEngine {
 public:
  static SimpleAudioEngine* sharedEngine();
  static void end();
  static int endCount();
};

}  // namespace CraneSound

#endif
