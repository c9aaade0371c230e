#pragma once
#include <string>

struct SDL_Surface;

namespace eng {

/// Writes `surface` as a JPEG file of `quality` (0 to 100), encoded in memory by SDL_image and
/// put in place of what stood at `path` only once whole (FileWriter). Returns false, the reason in
/// `error` when given ("No space left on device"), with the old file as it was, when it cannot.
bool writeJpg(const std::string& path, SDL_Surface* surface, int quality, std::string* error = nullptr);

}  // namespace eng
