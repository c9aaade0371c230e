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

/// True when the compressed pixel data (every IDAT chunk) is no larger than an encoder can make
/// it for a picture of `size`: deflate never grows data by more than a few bytes a block, so a
/// stream far larger than the raw rows is a decompression bomb, and the decoder never sees it.
bool pixelDataFits(const std::string& path, ImageSize size) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(8);
  unsigned char ihdr[8 + 13];
  if (!in.read(reinterpret_cast<char*>(ihdr), sizeof ihdr)) return false;
  const int bitDepth = ihdr[16], colourType = ihdr[17];
  const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
  const uint64_t rowBytes = (uint64_t(size.width) * channels * bitDepth + 7) / 8;
  // Interlaced pictures store up to seven passes, each row with its own filter byte.
  const uint64_t raw = uint64_t(size.height) * (rowBytes + 1) * 2 + 7 * uint64_t(size.height);
  const uint64_t most = raw + raw / 100 + 64 * 1024;
  in.seekg(4, std::ios::cur);  // IHDR's CRC
  uint64_t idat = 0;
  unsigned char head[8];
  while (in.read(reinterpret_cast<char*>(head), sizeof head)) {
    const uint32_t length = bigEndian32(head);
    if (head[4] == 'I' && head[5] == 'D' && head[6] == 'A' && head[7] == 'T') {
      idat += length;
      if (idat > most) return false;
    }
    if (head[4] == 'I' && head[5] == 'E' && head[6] == 'N' && head[7] == 'D') return true;
    in.seekg(std::streamoff(length) + 4, std::ios::cur);
  }
  return true;  // a file cut short is the decoder's to refuse
}

}  // namespace

std::optional<ImageSize> SdlImageProbe::probePng(const std::string& path, int maxSide) const {
  auto size = headerSize(path);
  // The decoder allocates width x height x 4 bytes up front, so a hostile header must be turned
  // away before it ever runs; so must pixel data that would inflate far beyond the picture.
  if (!size || size->width > maxSide || size->height > maxSide || !pixelDataFits(path, *size))
    return std::nullopt;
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
