#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace eng {

/// What a picture file may be before any of it is decoded. The defaults hold for the game's own
/// assets (the largest is a few hundred kilobytes and 2280 pixels wide); pictures from outside
/// pass their own, no larger.
struct PictureLimits {
  size_t maxFileBytes = 16 * 1024 * 1024;
  int maxSide = 4096;  ///< pixels, on either side
};

/// A decoded picture: `width` x `height` words 0xAARRGGBB in the machine's byte order, row after
/// row, straight (not premultiplied) alpha.
struct Picture {
  int width = 0, height = 0;
  bool opaque = false;  ///< stored without an alpha channel or a transparent colour
  std::vector<uint32_t> argb;
};

/// The one way a picture file becomes pixels, for the game's assets and downloads alike.
///
/// The file must be a regular file no larger than `limits.maxFileBytes`; it is read whole, its
/// header's dimensions are checked against `limits.maxSide` before any pixel memory is taken, and
/// the PNG is decoded from memory to its end (IEND), every chunk's checksum checked. A file that
/// is short, corrupt, has more pixel data than its size holds, or is not a PNG fails: reading past
/// the end of the data is an error, so no decode can run on garbage. Nothing is written to the
/// console; `why` says in a few words why there is no picture.
///
/// Safe on any thread. `stop`, when given, is looked at between reads: once it is set the read or
/// decode gives up within a few kilobytes ("abandoned").
std::optional<Picture> readPictureFile(const std::string& path, const PictureLimits& limits, std::string& why,
                                       const std::atomic<bool>* stop = nullptr);

/// An SDL surface over the picture's pixels (not a copy: it must not outlive them), or null when
/// SDL cannot make one. The caller frees it.
SDL_Surface* surfaceOver(Picture& picture);

/// readPictureFile for a file already in memory (`size` bytes at `data`); the file size limit is
/// the caller's.
std::optional<Picture> decodePng(const uint8_t* data, size_t size, const PictureLimits& limits,
                                 std::string& why, const std::atomic<bool>* stop = nullptr);

}  // namespace eng
