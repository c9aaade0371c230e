/*
 * Plays sound effects and music through SDL_mixer functions that are looked up at run time. The
 * first load opens the device; playing, stopping and volume calls don't open it and have no effect
 * until it is open. Loaded sounds stay cached by path until destruction, and playback only looks
 * in those caches, so a sound must be loaded under the same path before it is played.
 */
#include "engine/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/EventLog.h"
#include "engine/sdl/MixerLibrary.h"

namespace eng {

namespace {

// SDL_mixer starts with 8 channels; a burst of taps on top of a looping alarm can fill them.
constexpr int kInitialChannels = 16;
// Channels double from 16 to 32 to 64 and then stop growing.
constexpr int kMaxChannels = 64;

// Maps 0..1 to 0..MIX_MAX_VOLUME (128), so 0.5 gives 64 and 2.0 is capped at 128. Negative input
// must become 0, because SDL_mixer takes a negative volume as a query and changes nothing.
int mixerVolume(double volume) {
  if (!(volume > 0)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(volume, 1.0) * MIX_MAX_VOLUME));
}

// Carries the function pointer itself, since Mix_FreeChunk is found at run time and cannot be
// named as a linked function.
struct ChunkDeleter {
  decltype(&::Mix_FreeChunk) free;
  void operator()(Mix_Chunk* c) const { free(c); }
};
struct MusicDeleter {
  decltype(&::Mix_FreeMusic) free;
  void operator()(Mix_Music* m) const { free(m); }
};

}  // namespace

struct MixerAudio::Impl {
  std::string library;
  MixerLibrary mix;  // set once the device opens
  std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> effects;
  std::unordered_map<std::string, std::unique_ptr<Mix_Music, MusicDeleter>> music;
  int channels = 0;
};

MixerAudio::MixerAudio(EventLog& log, std::string library) : log_(log), impl_(std::make_unique<Impl>()) {
  impl_->library = std::move(library);
}

MixerAudio::~MixerAudio() {
  if (state_ == State::Open) {
    // Copied because impl_, which holds the function table, is gone before the last two calls.
    const MixerLibrary mix = impl_->mix;
    mix.HaltMusic();
    mix.HaltChannel(-1);
    // Chunks and music must be freed while the device is still open.
    impl_.reset();
    mix.CloseAudio();
    mix.Quit();
  }
  // Also runs after a failed open, since the subsystem may have started before the failure. One
  // that was already running is left alone.
  if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::ensureOpen() {
  if (state_ != State::Closed) return state_ == State::Open;
  // Set before any attempt, so each early return below leaves Failed behind and later calls
  // neither retry nor log again.
  state_ = State::Failed;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log_.log(std::string("audio: no sound, cannot start the audio system: ") + SDL_GetError());
      return false;
    }
    initedSubsystem_ = true;
  }
  std::string error;
  if (!impl_->mix.open(impl_->library.c_str(), error)) {
    log_.log("audio: no sound, " + error);
    return false;
  }
  // Without the MP3 decoder only the music is lost; effects are WAV, so this is not fatal.
  impl_->mix.Init(MIX_INIT_MP3);
  if (impl_->mix.OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    // Mix_GetError is a macro for SDL_GetError, so it needs no entry in the function table.
    log_.log(std::string("audio: no sound, cannot open the audio device: ") + Mix_GetError());
    return false;
  }
  // Keeps the count SDL_mixer reports, which bounds the channel checks below.
  impl_->channels = impl_->mix.AllocateChannels(kInitialChannels);
  state_ = State::Open;
  return true;
}

void MixerAudio::logLoadFailure(const char* what, const std::string& path) {
  // Only the message is limited to once per path; the load itself is tried again on each call.
  if (failed_.insert(path).second)
    log_.log(std::string("audio: cannot load ") + what + " " + path + ": " + Mix_GetError());
}

bool MixerAudio::loadEffect(const std::string& path) {
  if (!ensureOpen()) return false;
  if (impl_->effects.count(path)) return true;
  // The stream is closed here rather than by SDL_mixer, which leaks it when a file is not a
  // sound it can decode.
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  Mix_Chunk* chunk = file ? impl_->mix.LoadWAV_RW(file, 0) : nullptr;
  if (file) SDL_RWclose(file);
  if (!chunk) {
    logLoadFailure("effect", path);
    return false;
  }
  impl_->effects.emplace(path, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk, {impl_->mix.FreeChunk}));
  return true;
}

int MixerAudio::playEffect(const std::string& path, int loops) {
  if (state_ != State::Open) return -1;
  auto it = impl_->effects.find(path);
  if (it == impl_->effects.end()) return -1;
  // GroupAvailable(-1) gives -1 when no channel is free. With 64 busy nothing is added, and the
  // play below returns -1.
  if (impl_->mix.GroupAvailable(-1) == -1 && impl_->channels < kMaxChannels)
    impl_->channels = impl_->mix.AllocateChannels(std::min(impl_->channels * 2, kMaxChannels));
  // Here loops counts repeats: 0 plays once, 2 plays three times, any negative value repeats
  // forever. The last -1 sets no time limit.
  return impl_->mix.PlayChannelTimed(-1, it->second.get(), loops < 0 ? -1 : loops, -1);
}

void MixerAudio::stopChannel(int channel) {
  // A channel of -1 must stop here, as Mix_HaltChannel(-1) would halt every channel.
  if (state_ != State::Open || channel < 0 || channel >= impl_->channels) return;
  impl_->mix.HaltChannel(channel);
}

void MixerAudio::setChannelVolume(int channel, double volume) {
  // Mix_Volume(-1, …) would set every channel; a caller's -1 means "nothing started".
  if (state_ != State::Open || channel < 0 || channel >= impl_->channels) return;
  impl_->mix.Volume(channel, mixerVolume(volume));
}

bool MixerAudio::loadMusic(const std::string& path) {
  if (!ensureOpen()) return false;
  if (impl_->music.count(path)) return true;
  Mix_Music* music = impl_->mix.LoadMUS(path.c_str());
  if (!music) {
    logLoadFailure("music", path);
    return false;
  }
  impl_->music.emplace(path, std::unique_ptr<Mix_Music, MusicDeleter>(music, {impl_->mix.FreeMusic}));
  return true;
}

// Loops of 0 asks for one play and 2 for three; any negative value plays forever.
bool MixerAudio::playMusic(const std::string& path, int loops) {
  if (state_ != State::Open) return false;
  auto it = impl_->music.find(path);
  if (it == impl_->music.end()) return false;
  // Mix_PlayMusic counts plays, not repeats.
  if (impl_->mix.PlayMusic(it->second.get(), loops < 0 ? -1 : loops + 1) != 0) {
    log_.log("audio: cannot play music " + path + ": " + Mix_GetError());
    return false;
  }
  return true;
}

void MixerAudio::stopMusic() {
  if (state_ == State::Open) impl_->mix.HaltMusic();
}

void MixerAudio::setMusicVolume(double volume) {
  if (state_ == State::Open) impl_->mix.VolumeMusic(mixerVolume(volume));
}

bool MixerAudio::isChannelPlaying(int channel) const {
  if (state_ != State::Open || channel < 0 || channel >= impl_->channels) return false;
  return impl_->mix.Playing(channel) != 0;
}

bool MixerAudio::isMusicPlaying() const {
  return state_ == State::Open && impl_->mix.PlayingMusic() != 0;
}

}  // namespace eng
