#pragma once
#include <SDL_mixer.h>

#include <string>

namespace eng {

/// SDL_mixer's functions, from the library opened at run time instead of linked to the program.
/// Linked, it and its decoders' tree (FluidSynth with GLib and JACK, ModPlug, Opus, Vorbis, FLAC,
/// mpg123) are loaded and relocated at every exec; opened when the audio device is, they load
/// only once sound is wanted, and never in a headless run.
struct MixerLibrary {
  /// Opens `soname` (never closed again) and finds every function. Returns false, with the
  /// reason in `error`, when any is missing.
  bool open(const char* soname, std::string& error);

  decltype(&::Mix_Init) Init = nullptr;
  decltype(&::Mix_Quit) Quit = nullptr;
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&::Mix_GroupAvailable) GroupAvailable = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
};

}  // namespace eng
