#pragma once
#include "engine/services/ImageProbe.h"

namespace eng {

/// ImageProbe on SDL_image: the header is read by hand for the size limit, then the file is
/// decoded whole and thrown away. Needs no window or renderer; safe to call before SDL_Init.
class SdlImageProbe final : public ImageProbe {
 public:
  std::optional<ImageSize> probePng(const std::string& path, int maxSide) const override;
};

}  // namespace eng
