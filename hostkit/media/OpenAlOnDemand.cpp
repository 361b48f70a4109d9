// The OpenAL calls the shell makes, each handed on to OpenAL opened on the
// first of them. The program does not link OpenAL: a launch that plays no
// sound never loads it, nor the sound-server libraries it brings. A new OpenAL
// call needs its line here (the link names the one missing).
#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "hostkit/foundation/LibraryOnDemand.h"

// The name carries the major version, as a plain runtime install provides it. Both macros below
// reach the library through openal(), so this line must stand before them.
ON_DEMAND_LIBRARY(openal, "libopenal.so.1")

#define OPENAL_CALL(name, failed, ...) ON_DEMAND_CALL(openal(), name, failed, __VA_ARGS__)
#define OPENAL_CALL_VOID(name, ...) ON_DEMAND_CALL_VOID(openal(), name, __VA_ARGS__)

extern "C" {

// These definitions have C linkage and OpenAL's own signatures, so callers include the usual
// headers and the linker finds the names here. A signature that differs from the header's does not
// compile.
void alBufferData(ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq) {
  OPENAL_CALL_VOID(alBufferData, buffer, format, data, size, freq);
}
void alDeleteBuffers(ALsizei n, const ALuint* buffers) { OPENAL_CALL_VOID(alDeleteBuffers, n, buffers); }
void alDeleteSources(ALsizei n, const ALuint* sources) { OPENAL_CALL_VOID(alDeleteSources, n, sources); }
// A call without a return value has no failure value to name, so callers learn of trouble from
// alGetError. Nothing here writes to `buffers` itself; a caller that tests the names afterwards
// should set them to 0 first.
void alGenBuffers(ALsizei n, ALuint* buffers) { OPENAL_CALL_VOID(alGenBuffers, n, buffers); }
void alGenSources(ALsizei n, ALuint* sources) { OPENAL_CALL_VOID(alGenSources, n, sources); }
// The failure value is an error rather than AL_NO_ERROR, so a check made after a void call does
// not mistake a library that cannot be reached for success. A loop that drains errors until
// AL_NO_ERROR needs another way out.
ALenum alGetError() { OPENAL_CALL(alGetError, AL_INVALID_OPERATION); }
void alGetListenerf(ALenum param, ALfloat* value) { OPENAL_CALL_VOID(alGetListenerf, param, value); }
void alGetSource3f(ALuint source, ALenum param, ALfloat* value1, ALfloat* value2, ALfloat* value3) {
  OPENAL_CALL_VOID(alGetSource3f, source, param, value1, value2, value3);
}
void alGetSourcef(ALuint source, ALenum param, ALfloat* value) { OPENAL_CALL_VOID(alGetSourcef, source, param, value); }
void alGetSourcei(ALuint source, ALenum param, ALint* value) { OPENAL_CALL_VOID(alGetSourcei, source, param, value); }
void alListenerf(ALenum param, ALfloat value) { OPENAL_CALL_VOID(alListenerf, param, value); }
void alSource3f(ALuint source, ALenum param, ALfloat value1, ALfloat value2, ALfloat value3) {
  OPENAL_CALL_VOID(alSource3f, source, param, value1, value2, value3);
}
void alSourcePause(ALuint source) { OPENAL_CALL_VOID(alSourcePause, source); }
void alSourcePlay(ALuint source) { OPENAL_CALL_VOID(alSourcePlay, source); }
void alSourceQueueBuffers(ALuint source, ALsizei nb, const ALuint* buffers) {
  OPENAL_CALL_VOID(alSourceQueueBuffers, source, nb, buffers);
}
void alSourceRewind(ALuint source) { OPENAL_CALL_VOID(alSourceRewind, source); }
void alSourceStop(ALuint source) { OPENAL_CALL_VOID(alSourceStop, source); }
void alSourceUnqueueBuffers(ALuint source, ALsizei nb, ALuint* buffers) {
  OPENAL_CALL_VOID(alSourceUnqueueBuffers, source, nb, buffers);
}
void alSourcef(ALuint source, ALenum param, ALfloat value) { OPENAL_CALL_VOID(alSourcef, source, param, value); }
void alSourcei(ALuint source, ALenum param, ALint value) { OPENAL_CALL_VOID(alSourcei, source, param, value); }
ALCboolean alcCloseDevice(ALCdevice* device) { OPENAL_CALL(alcCloseDevice, ALC_FALSE, device); }
// OpenAL also returns null for a context it cannot create, so callers need only one check.
ALCcontext* alcCreateContext(ALCdevice* device, const ALCint* attrlist) {
  OPENAL_CALL(alcCreateContext, nullptr, device, attrlist);
}
void alcDestroyContext(ALCcontext* context) { OPENAL_CALL_VOID(alcDestroyContext, context); }
ALCdevice* alcGetContextsDevice(ALCcontext* context) { OPENAL_CALL(alcGetContextsDevice, nullptr, context); }
// Null is also the normal answer when no context is current, so code that saves and restores the
// context needs no special case.
ALCcontext* alcGetCurrentContext() { OPENAL_CALL(alcGetCurrentContext, nullptr); }
void* alcGetProcAddress(ALCdevice* device, const ALCchar* funcname) {
  OPENAL_CALL(alcGetProcAddress, nullptr, device, funcname);
}
// The failure value is null, so test the result before making a std::string of it.
const ALCchar* alcGetString(ALCdevice* device, ALCenum param) { OPENAL_CALL(alcGetString, nullptr, device, param); }
ALCcontext* alcGetThreadContext() { OPENAL_CALL(alcGetThreadContext, nullptr); }
// The header declares this extension call only because AL_ALEXT_PROTOTYPES is defined before the
// includes.
ALCdevice* alcLoopbackOpenDeviceSOFT(const ALCchar* deviceName) {
  OPENAL_CALL(alcLoopbackOpenDeviceSOFT, nullptr, deviceName);
}
ALCboolean alcMakeContextCurrent(ALCcontext* context) { OPENAL_CALL(alcMakeContextCurrent, ALC_FALSE, context); }
ALCdevice* alcOpenDevice(const ALCchar* devicename) { OPENAL_CALL(alcOpenDevice, nullptr, devicename); }
// `samples` counts frames, not bytes: 512 frames of 16-bit stereo need a buffer of 2048 bytes.
void alcRenderSamplesSOFT(ALCdevice* device, ALCvoid* buffer, ALCsizei samples) {
  OPENAL_CALL_VOID(alcRenderSamplesSOFT, device, buffer, samples);
}
// After ALC_FALSE the thread still has its former context, so AL calls that follow would not reach
// the one asked for.
ALCboolean alcSetThreadContext(ALCcontext* context) { OPENAL_CALL(alcSetThreadContext, ALC_FALSE, context); }

}  // extern "C"
