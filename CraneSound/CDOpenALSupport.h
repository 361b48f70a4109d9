#ifndef CRANESOUND_CDOPENALSUPPORT_H
#define CRANESOUND_CDOPENALSUPPORT_H

#include <AL/al.h>

#include <string>

// Decoders of sound files into samples OpenAL takes. Each returns a block
// the caller frees with free(), or null; the out-parameters describe it.
// ".wav" files (any case) go the wave road, every other file the converting road.
void* CDGetOpenALAudioData(const std::string& path, ALsizei* outDataSize, ALenum* outDataFormat,
                           ALsizei* outSampleRate);
void* CDloadWaveAudioData(const std::string& path, ALsizei* outDataSize, ALenum* outDataFormat,
                          ALsizei* outSampleRate);
void* CDloadCafAudioData(const std::string& path, ALsizei* outDataSize, ALenum* outDataFormat,
                         ALsizei* outSampleRate);

#endif
