#include "engine/sdl/PictureFile.h"

#include <SDL.h>
#include <png.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace eng {

namespace {

/// What libpng reads from: the file's bytes, and the flag that abandons the decode.
struct Source {
  const uint8_t* data;
  size_t size;
  size_t at;
  const std::atomic<bool>* stop;
};

/// libpng's last error. Plain data: it is filled by a handler that leaves by longjmp.
struct Failure {
  char message[128];
};

void readBytes(png_structp png, png_bytep out, size_t n) {
  auto* s = static_cast<Source*>(png_get_io_ptr(png));
  if (s->stop && s->stop->load(std::memory_order_relaxed)) png_error(png, "abandoned");
  // A reader that handed back nothing at the end would leave libpng looking at a stale buffer,
  // which for some cuts (inside an ancillary chunk) it reads again and again without end.
  if (n > s->size - s->at) png_error(png, "the file ends early");
  std::memcpy(out, s->data + s->at, n);
  s->at += n;
}

void onError(png_structp png, png_const_charp message) {
  auto* f = static_cast<Failure*>(png_get_error_ptr(png));
  std::snprintf(f->message, sizeof f->message, "%s", message);
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}  // what is only warned about is decoded anyway

uint32_t bigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

/// Decodes into `rows` (each width x 4 bytes), which the caller sized from the checked header, and
/// says whether the picture has an alpha channel or a transparent colour. Kept free of anything
/// with a destructor: libpng leaves its failures by longjmp to here.
bool runLibpng(Source& source, int maxSide, png_bytepp rows, bool& transparent, Failure& failure) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, readBytes);
  png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
  // What libpng would let pass as a warning (more pixel data than the picture holds, a palette
  // index beyond the palette) is a broken file here.
  png_set_benign_errors(png, 0);
  // Text, colour profiles and the like are skipped unread: nothing here shows them.
  static const png_byte kSkipped[] =
      "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0"
      "sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkipped, sizeof kSkipped / 5);
  png_read_info(png, info);

  const int depth = png_get_bit_depth(png, info), colour = png_get_color_type(png, info);
  const bool alpha = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  transparent = alpha;
  if (depth == 16) png_set_strip_16(png);
  png_set_expand(png);  // palettes and small greys to 8 bits a channel, a transparent colour to alpha
  if (!(colour & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  if constexpr (std::endian::native == std::endian::little) {
    png_set_bgr(png);  // bytes B, G, R, A: the word 0xAARRGGBB
    if (!alpha) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  } else {
    if (alpha)
      png_set_swap_alpha(png);
    else
      png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(png_get_image_width(png, info)) * 4)
    png_error(png, "unexpected row layout");
  png_read_image(png, rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

std::string inUnits(size_t bytes) {
  if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<Picture> decodePng(const uint8_t* data, size_t size, const PictureLimits& limits,
                                 std::string& why, const std::atomic<bool>* stop) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size < 8 + 8 + 13 || std::memcmp(data, kSignature, 8) != 0 || bigEndian32(data + 8) != 13 ||
      std::memcmp(data + 12, "IHDR", 4) != 0) {
    why = "not a PNG";
    return std::nullopt;
  }
  // The pixel memory is taken from the header before libpng looks any further, so the header is
  // held to the limit first.
  const uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
  const auto side = static_cast<uint32_t>(limits.maxSide);
  if (w > side || h > side) {
    why = std::to_string(w) + " x " + std::to_string(h) + " pixels, over the " + std::to_string(side) +
          " a side allowed";
    return std::nullopt;
  }
  if (w == 0 || h == 0) {
    why = "a picture of no pixels";
    return std::nullopt;
  }
  Picture picture;
  picture.width = static_cast<int>(w), picture.height = static_cast<int>(h);
  picture.argb.resize(size_t(w) * h);
  std::vector<png_bytep> rows(h);
  for (uint32_t y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(picture.argb.data() + size_t(y) * w);
  Source source{data, size, 0, stop};
  Failure failure{};
  bool transparent = true;
  if (!runLibpng(source, limits.maxSide, rows.data(), transparent, failure)) {
    why = failure.message[0] ? std::string("broken: ") + failure.message : std::string("no memory to decode");
    return std::nullopt;
  }
  picture.opaque = !transparent;
  return picture;
}

std::optional<Picture> readPictureFile(const std::string& path, const PictureLimits& limits, std::string& why,
                                       const std::atomic<bool>* stop) {
  std::error_code ec;
  // A device or a FIFO could hand out bytes without end, or none and never return.
  const auto status = std::filesystem::status(path, ec);
  if (ec) {
    why = ec.message();
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    why = "not a regular file";
    return std::nullopt;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  const auto tooLarge = [&] {
    why = "larger than the " + inUnits(limits.maxFileBytes) + " allowed";
    return std::nullopt;
  };
  const auto listed = std::filesystem::file_size(path, ec);
  if (!ec && listed > limits.maxFileBytes) return tooLarge();
  // Read to the end, whatever the size said: a file that grows meanwhile is still held to the limit.
  std::vector<uint8_t> bytes(ec ? 0 : listed);
  size_t got = 0;
  for (;;) {
    if (stop && stop->load(std::memory_order_relaxed)) {
      why = "abandoned";
      return std::nullopt;
    }
    if (got == bytes.size()) {
      if (bytes.size() > limits.maxFileBytes) return tooLarge();
      bytes.resize(std::min(limits.maxFileBytes + 1, bytes.size() + 64 * 1024));
    }
    const size_t n =
        std::fread(bytes.data() + got, 1, std::min<size_t>(bytes.size() - got, 1 << 20), file.get());
    got += n;
    if (n == 0) break;
  }
  if (std::ferror(file.get())) {
    why = "cannot be read";
    return std::nullopt;
  }
  if (got > limits.maxFileBytes) return tooLarge();
  return decodePng(bytes.data(), got, limits, why, stop);
}

SDL_Surface* surfaceOver(Picture& p) {
  return SDL_CreateRGBSurfaceWithFormatFrom(p.argb.data(), p.width, p.height, 32, p.width * 4,
                                            SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace eng
