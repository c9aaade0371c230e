#pragma once
#include <cstdint>
#include <string>

namespace eng {

/// Writes an 8-bit RGB image (`pitch` bytes from one row to the next) as a PNG file, compressed
/// for speed rather than size: zlib level 1 and no row filters, which writes a screen-sized
/// picture several times faster than the default for a file a few per cent larger. Returns false
/// (and leaves no partial file) when the file cannot be written.
bool writeFastPng(const std::string& path, int width, int height, const uint8_t* rgb, int pitch);

}  // namespace eng
