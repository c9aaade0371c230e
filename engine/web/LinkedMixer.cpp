// The browser build links SDL_mixer into the program (a page opens no libraries at run time):
// MixerLibrary takes the linked functions.
#include "engine/sdl/MixerLibrary.h"

namespace eng {

bool MixerLibrary::open(const char*, std::string& error) {
  error.clear();
  Init = &::Mix_Init, Quit = &::Mix_Quit, OpenAudio = &::Mix_OpenAudio, CloseAudio = &::Mix_CloseAudio;
  AllocateChannels = &::Mix_AllocateChannels, LoadWAV_RW = &::Mix_LoadWAV_RW, FreeChunk = &::Mix_FreeChunk;
  LoadMUS = &::Mix_LoadMUS, FreeMusic = &::Mix_FreeMusic, GroupAvailable = &::Mix_GroupAvailable;
  PlayChannelTimed = &::Mix_PlayChannelTimed, HaltChannel = &::Mix_HaltChannel, Volume = &::Mix_Volume;
  Playing = &::Mix_Playing, PlayMusic = &::Mix_PlayMusic, HaltMusic = &::Mix_HaltMusic;
  VolumeMusic = &::Mix_VolumeMusic, PlayingMusic = &::Mix_PlayingMusic;
  return true;
}

}  // namespace eng
