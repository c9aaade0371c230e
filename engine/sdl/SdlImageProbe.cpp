#include "engine/sdl/SdlImageProbe.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include <zlib.h>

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

/// True when the pixel data (every IDAT chunk, inflated) is no larger than a picture of `size`
/// can hold. A decoder that trusted the header would inflate a hostile stream to its end, which
/// for a decompression bomb is gigabytes; here inflating stops as soon as the output passes the
/// most the picture needs.
bool pixelDataFits(const std::string& path, ImageSize size) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(8);
  unsigned char ihdr[8 + 13 + 4];
  if (!in.read(reinterpret_cast<char*>(ihdr), sizeof ihdr)) return false;
  const int bitDepth = ihdr[16], colourType = ihdr[17];
  const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
  const uint64_t rowBytes = (uint64_t(size.width) * channels * bitDepth + 7) / 8;
  // Interlaced pictures store up to seven passes, each row of each with its own filter byte.
  const uint64_t most = uint64_t(size.height) * (rowBytes + 1) + 7 * (uint64_t(size.height) + rowBytes + 1);

  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  std::vector<unsigned char> chunk, sink(64 * 1024);
  uint64_t produced = 0;
  bool fits = true, ended = false;
  unsigned char head[8];
  while (fits && !ended && in.read(reinterpret_cast<char*>(head), sizeof head)) {
    const uint32_t length = bigEndian32(head);
    const bool idat = std::memcmp(head + 4, "IDAT", 4) == 0;
    if (std::memcmp(head + 4, "IEND", 4) == 0) break;
    if (!idat) {
      in.seekg(std::streamoff(length) + 4, std::ios::cur);
      continue;
    }
    chunk.resize(length);
    if (!in.read(reinterpret_cast<char*>(chunk.data()), length)) break;
    in.seekg(4, std::ios::cur);
    z.next_in = chunk.data();
    z.avail_in = length;
    while (z.avail_in > 0 && fits && !ended) {
      z.next_out = sink.data();
      z.avail_out = static_cast<uInt>(sink.size());
      int rc = inflate(&z, Z_NO_FLUSH);
      produced += sink.size() - z.avail_out;
      if (produced > most) fits = false;
      if (rc == Z_STREAM_END)
        ended = true;
      else if (rc != Z_OK)
        break;  // a broken stream is the decoder's to refuse
    }
  }
  inflateEnd(&z);
  return fits;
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

SdlImageProbe::~SdlImageProbe() {
  for (auto& w : workers_) w.join();
}

void SdlImageProbe::probePngLater(const std::string& path, int maxSide, Done done) {
  if (!inBackground_) {
    done(probePng(path, maxSide));
    return;
  }
  workers_.emplace_back([this, path, maxSide, done = std::move(done)]() mutable {
    auto size = probePng(path, maxSide);
    std::lock_guard lock(mutex_);
    finished_.push_back({size, std::move(done)});
  });
}

void SdlImageProbe::poll() {
  std::vector<Finished> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(finished_);
  }
  for (auto& f : ready) f.done(f.size);
}

}  // namespace eng
