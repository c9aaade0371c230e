#pragma once
#include <mutex>
#include <thread>
#include <vector>

#include "engine/services/ImageProbe.h"

namespace eng {

/// ImageProbe on SDL_image: the header is read by hand for the size limit and the pixel stream
/// inflated under a bound, then the file is decoded whole and thrown away. Needs no window or
/// renderer; safe to call before SDL_Init.
///
/// With `inBackground`, probePngLater decodes on a thread of its own, so that no frame waits on a
/// picture; without, it decodes at once (repeatable runs on a virtual clock, tests).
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
  bool inBackground_;
  std::mutex mutex_;
  std::vector<Finished> finished_;  ///< guarded by mutex_
  std::vector<std::thread> workers_;
};

}  // namespace eng
