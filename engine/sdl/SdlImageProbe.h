#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/ImageProbe.h"

namespace eng {

/// ImageProbe on the game's one picture loader (readPictureFile): the file is refused from its
/// size and its header before any decoding, then decoded whole and thrown away. Needs no window
/// or renderer; safe to call before SDL_Init.
///
/// With `inBackground`, probePngLater decodes on a thread of its own, so that no frame waits on a
/// picture; without, it decodes at once (repeatable runs on a virtual clock, tests). Destroying
/// the probe never waits for a decode: one still running is told to give up and left to end by
/// itself, and its `done` never runs.
class SdlImageProbe final : public ImageProbe {
 public:
  explicit SdlImageProbe(bool inBackground = false) : inBackground_(inBackground) {}
  ~SdlImageProbe() override;
  SdlImageProbe(const SdlImageProbe&) = delete;
  SdlImageProbe& operator=(const SdlImageProbe&) = delete;

  std::optional<ImageSize> probePng(const std::string& path, int maxSide) const override;
  void probePngLater(const std::string& path, int maxSide, Done done) override;
  void poll() override;

 private:
  struct Finished {
    std::optional<ImageSize> size;
    Done done;
  };
  /// What the workers share with the probe; it outlives the probe while a worker still runs.
  struct Shared {
    std::atomic<bool> stop = false;
    std::mutex mutex;
    std::vector<Finished> finished;  ///< guarded by mutex
  };
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> ended;
  };
  bool inBackground_;
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::vector<Worker> workers_;
};

}  // namespace eng
