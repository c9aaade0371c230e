#pragma once
#include <cstdint>
#include <string>

namespace eng {

class WorkerPool;

/// How the pixels handed to writeFastPng lie in memory.
enum class PngPixels {
  Rgb24,   ///< bytes R, G, B
  Xrgb32,  ///< 32-bit words 0xXXRRGGBB in the machine's byte order (the fourth byte is ignored)
};

/// Writes an 8-bit RGB image (`pitch` bytes from one row to the next) as a PNG file, compressed
/// for speed rather than size: zlib level 1 and no row filters, the rows in bands compressed at
/// the same time on the machine's cores, which writes a screen-sized picture several times faster
/// than the default for a file a few per cent larger. The file replaces what stood at `path` only
/// once it is whole (FileWriter): returns false, the reason in `error` when given ("No space left
/// on device"), with the old file as it was, when it cannot be written. The bands go to `pool`'s
/// threads when it is given and wide enough, else to threads of their own.
bool writeFastPng(const std::string& path, int width, int height, const uint8_t* pixels, int pitch,
                  PngPixels layout = PngPixels::Rgb24, WorkerPool* pool = nullptr,
                  std::string* error = nullptr);

}  // namespace eng
