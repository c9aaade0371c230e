#include "engine/sdl/SdlImageProbe.h"

#include "engine/sdl/PictureFile.h"

namespace eng {

namespace {

std::optional<ImageSize> probe(const std::string& path, int maxSide, const std::atomic<bool>* stop) {
  std::string why;
  auto picture = readPictureFile(path, {.maxSide = maxSide}, why, stop);
  if (!picture) return std::nullopt;
  return ImageSize{picture->width, picture->height};
}

}  // namespace

std::optional<ImageSize> SdlImageProbe::probePng(const std::string& path, int maxSide) const {
  return probe(path, maxSide, nullptr);
}

SdlImageProbe::~SdlImageProbe() {
  shared_->stop = true;
  // A decode gives up within a read once told to; one that still has not ended (a file system
  // that does not answer) must not hold up quitting.
  for (auto& w : workers_) {
    if (*w.ended)
      w.thread.join();
    else
      w.thread.detach();
  }
}

void SdlImageProbe::probePngLater(const std::string& path, int maxSide, Done done) {
  if (!inBackground_) {
    done(probePng(path, maxSide));
    return;
  }
  auto ended = std::make_shared<std::atomic<bool>>(false);
  std::thread t([shared = shared_, ended, path, maxSide, done = std::move(done)]() mutable {
    auto size = probe(path, maxSide, &shared->stop);
    {
      std::lock_guard lock(shared->mutex);
      if (!shared->stop) shared->finished.push_back({size, std::move(done)});
    }
    *ended = true;
  });
  workers_.push_back({std::move(t), std::move(ended)});
}

void SdlImageProbe::poll() {
  std::vector<Finished> ready;
  {
    std::lock_guard lock(shared_->mutex);
    ready.swap(shared_->finished);
  }
  for (auto& f : ready) f.done(f.size);
}

}  // namespace eng
