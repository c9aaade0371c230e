#include "engine/sdl/SdlImageProbe.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <fstream>

namespace eng {

namespace {

uint32_t bigEndian32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

/// Width and height from the IHDR chunk, which a valid PNG has right after its signature.
std::optional<ImageSize> headerSize(const std::string& path) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::array<unsigned char, 24> head{};
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  for (size_t i = 0; i < 8; ++i)
    if (head[i] != kSignature[i]) return std::nullopt;
  if (bigEndian32(&head[8]) != 13 || head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R')
    return std::nullopt;
  uint32_t w = bigEndian32(&head[16]), h = bigEndian32(&head[20]);
  // PNG caps both at 2^31 - 1; anything above cannot be a real file.
  if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
  return ImageSize{int(w), int(h)};
}

}  // namespace

std::optional<ImageSize> SdlImageProbe::probePng(const std::string& path, int maxSide) const {
  auto size = headerSize(path);
  // The decoder allocates width x height x 4 bytes up front, so a hostile header must be turned
  // away before it ever runs.
  if (!size || size->width > maxSide || size->height > maxSide) return std::nullopt;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  SDL_Surface* surface = IMG_isPNG(rw) ? IMG_LoadPNG_RW(rw) : nullptr;
  SDL_RWclose(rw);
  if (!surface) return std::nullopt;
  ImageSize decoded{surface->w, surface->h};
  SDL_FreeSurface(surface);
  if (decoded.width != size->width || decoded.height != size->height) return std::nullopt;
  return decoded;
}

}  // namespace eng
