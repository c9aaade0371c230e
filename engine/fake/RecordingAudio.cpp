/*
 * Imitates a mixer by bookkeeping alone: calls are written down through record() and update the
 * sets and maps that the queries read. A sound has to be loaded before it plays, as playEffect()
 * and playMusic() refuse paths missing from the loaded sets. A sound past its end can stay in
 * playing_ until the next playEffect() sweeps it out, so queries go through voiceOn(), which
 * checks the time itself.
 */
#include "engine/fake/RecordingAudio.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/EventLog.h"

namespace eng {

namespace {

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

bool RecordingAudio::canLoad(const char* what, const std::string& path) {
  if (!loadable_ || loadable_(path)) return true;
  // insert() reports whether the path is new, which limits the log to one line a path. Effects and
  // music share the set, so a path refused as both is logged once.
  if (log_ && failed_.insert(path).second)
    log_->log(std::string("audio: cannot load ") + what + " " + path + ": not readable");
  return false;
}

bool RecordingAudio::loadEffect(const std::string& path) {
  record("loadEffect " + path);
  if (!canLoad("effect", path)) return false;
  effects_.insert(path);
  return true;
}

void RecordingAudio::setPlayback(const Clock& clock, Length length) {
  clock_ = &clock;
  length_ = std::move(length);
}

void RecordingAudio::endPlayedOut() {
  if (!clock_) return;
  const double now = clock_->millis();
  // A negative end means the sound never ends by itself, so it must be ruled out before the
  // comparison with the clock.
  std::erase_if(playing_, [now](const auto& kv) { return kv.second.endsAt >= 0 && kv.second.endsAt <= now; });
}

int RecordingAudio::playEffect(const std::string& path, int loops) {
  int channel = -1;
  // Swept before the search below, so that channels of played-out sounds are free again.
  endPlayedOut();
  if (effects_.count(path)) {
    channel = 0;
    while (playing_.count(channel)) ++channel;
    Voice v{path, loops};
    if (clock_ && length_ && loops >= 0) {
      auto [it, fresh] = lengths_.try_emplace(path, 0.0);
      // An unknown length is stored as well, so the file is not asked about again.
      if (fresh) it->second = length_(path);
      // A 400 ms sound started at 1000 with 2 loops plays three times and ends at 2200.
      if (it->second >= 0) v.endsAt = clock_->millis() + it->second * (1 + loops);
    }
    playing_[channel] = std::move(v);
  }
  record("playEffect " + path + " " + std::to_string(loops) + " -> " + std::to_string(channel));
  return channel;
}

void RecordingAudio::stopChannel(int channel) {
  record("stopChannel " + std::to_string(channel));
  playing_.erase(channel);
}

void RecordingAudio::setChannelVolume(int channel, double volume) {
  record("setChannelVolume " + std::to_string(channel) + " " + number(volume));
  // Volumes belong to the channel and not to its sound: they outlast stopChannel() and apply to
  // the next effect there.
  if (channel >= 0) volumes_[channel] = volume;
}

bool RecordingAudio::loadMusic(const std::string& path) {
  record("loadMusic " + path);
  if (!canLoad("music", path)) return false;
  music_.insert(path);
  return true;
}

bool RecordingAudio::playMusic(const std::string& path, int loops) {
  record("playMusic " + path + " " + std::to_string(loops));
  // A refused path leaves the music already playing as it was.
  if (!music_.count(path)) return false;
  musicPlaying_ = path;
  musicLoops_ = loops;
  return true;
}

void RecordingAudio::stopMusic() {
  record("stopMusic");
  musicPlaying_.clear();
  musicLoops_ = 0;
}

void RecordingAudio::setMusicVolume(double volume) {
  record("setMusicVolume " + number(volume));
  musicVolume_ = volume;
}

void RecordingAudio::finish(int channel) {
  playing_.erase(channel);
}

std::vector<std::string> RecordingAudio::callsOf(const std::string& op) const {
  std::vector<std::string> out;
  // The name must be followed by a space or the end of the line, so "stop" does not match
  // "stopMusic".
  for (const auto& c : calls_)
    if (c.compare(0, op.size(), op) == 0 && (c.size() == op.size() || c[op.size()] == ' ')) out.push_back(c);
  return out;
}

const RecordingAudio::Voice* RecordingAudio::voiceOn(int channel) const {
  auto it = playing_.find(channel);
  if (it == playing_.end()) return nullptr;
  const Voice& v = it->second;
  // This must agree with the test in endPlayedOut(); being const, it hides an ended voice instead
  // of removing it.
  return clock_ && v.endsAt >= 0 && v.endsAt <= clock_->millis() ? nullptr : &v;
}

std::string RecordingAudio::playingOn(int channel) const {
  const Voice* v = voiceOn(channel);
  return v ? v->path : std::string();
}

int RecordingAudio::loopsOn(int channel) const {
  const Voice* v = voiceOn(channel);
  return v ? v->loops : 0;
}

double RecordingAudio::channelVolume(int channel) const {
  auto it = volumes_.find(channel);
  return it == volumes_.end() ? 1.0 : it->second;
}

}  // namespace eng
