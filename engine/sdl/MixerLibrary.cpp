/*
 * Loads SDL_mixer by its soname and fills a table of function pointers that callers use in place
 * of linked functions. The table is filled completely or left as it was.
 */
#include "engine/sdl/MixerLibrary.h"

#include "engine/sdl/SharedLibrary.h"

namespace eng {

bool MixerLibrary::open(const char* soname, std::string& error) {
  error.clear();
  SharedLibrary lib;
  if (!lib.open(soname, error)) {
    error = "cannot load SDL_mixer: " + error;
    return false;
  }
  // Lookups go into a local table, so a failure halfway leaves this object's pointers untouched.
  MixerLibrary f;
  // The chain stops at the first name that is not found, so no later lookup can overwrite the
  // error for it.
  bool all =
      lib.find("Mix_Init", f.Init, error) && lib.find("Mix_Quit", f.Quit, error) &&
      lib.find("Mix_OpenAudio", f.OpenAudio, error) && lib.find("Mix_CloseAudio", f.CloseAudio, error) &&
      lib.find("Mix_AllocateChannels", f.AllocateChannels, error) &&
      lib.find("Mix_LoadWAV_RW", f.LoadWAV_RW, error) && lib.find("Mix_FreeChunk", f.FreeChunk, error) &&
      lib.find("Mix_LoadMUS", f.LoadMUS, error) && lib.find("Mix_FreeMusic", f.FreeMusic, error) &&
      lib.find("Mix_GroupAvailable", f.GroupAvailable, error) &&
      lib.find("Mix_PlayChannelTimed", f.PlayChannelTimed, error) &&
      lib.find("Mix_HaltChannel", f.HaltChannel, error) && lib.find("Mix_Volume", f.Volume, error) &&
      lib.find("Mix_Playing", f.Playing, error) && lib.find("Mix_PlayMusic", f.PlayMusic, error) &&
      lib.find("Mix_HaltMusic", f.HaltMusic, error) && lib.find("Mix_VolumeMusic", f.VolumeMusic, error) &&
      lib.find("Mix_PlayingMusic", f.PlayingMusic, error);
  if (!all) return false;
  *this = f;
  return true;
}

}  // namespace eng
