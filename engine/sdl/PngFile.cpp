#include "engine/sdl/PngFile.h"

#include <zlib.h>

#include "engine/core/FileWriter.h"
#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace eng {

namespace {

/// One band of rows, deflated on its own and ended on a byte boundary (a sync flush) so that the
/// bands, laid end to end, are one deflate stream; the last band ends the stream.
struct Band {
  int firstRow = 0, rows = 0;
  bool last = false;
  std::unique_ptr<uint8_t[]>
      out;  ///< deflated, `outLength` bytes (room for the worst case, untouched beyond)
  size_t outLength = 0;
  uLong adler = 0;
  size_t length = 0;  ///< bytes of filtered rows it holds
  bool ok = false;
};

void compressBand(Band& band, int width, const uint8_t* pixels, int pitch, PngPixels layout) {
  const size_t rowBytes = 1 + static_cast<size_t>(width) * 3;
  const size_t length = rowBytes * static_cast<size_t>(band.rows);
  // Neither buffer is cleared first: every byte of the rows is written, and of the output only
  // what deflate writes is read.
  std::unique_ptr<uint8_t[]> rows(new uint8_t[length]);
  for (int r = 0; r < band.rows; ++r) {
    uint8_t* o = rows.get() + rowBytes * r;
    const uint8_t* in = pixels + static_cast<size_t>(band.firstRow + r) * static_cast<size_t>(pitch);
    *o++ = 0;  // no filter
    if (layout == PngPixels::Rgb24) {
      std::memcpy(o, in, static_cast<size_t>(width) * 3);
      continue;
    }
    const auto* words = reinterpret_cast<const uint32_t*>(in);
    for (int x = 0; x < width; ++x, o += 3) {
      uint32_t p = words[x];
      o[0] = static_cast<uint8_t>(p >> 16), o[1] = static_cast<uint8_t>(p >> 8),
      o[2] = static_cast<uint8_t>(p);
    }
  }
  band.length = length;
  band.adler = adler32(adler32(0, nullptr, 0), rows.get(), static_cast<uInt>(length));
  z_stream z{};
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  const size_t room = deflateBound(&z, static_cast<uLong>(length)) + 16;
  band.out.reset(new uint8_t[room]);
  z.next_in = rows.get(), z.avail_in = static_cast<uInt>(length);
  z.next_out = band.out.get(), z.avail_out = static_cast<uInt>(room);
  int rc = deflate(&z, band.last ? Z_FINISH : Z_SYNC_FLUSH);
  band.ok = band.last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0;
  band.outLength = room - z.avail_out;
  deflateEnd(&z);
}

void put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<uint8_t>(x >> s));
}

bool writeChunk(FileWriter& f, const char* type, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> head;
  put32(head, static_cast<uint32_t>(data.size()));
  head.insert(head.end(), type, type + 4);
  uLong crc = crc32(crc32(0, nullptr, 0), head.data() + 4, 4);
  // (crc32 given no bytes at all answers its starting value, not the sum so far.)
  if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
  std::vector<uint8_t> tail;
  put32(tail, static_cast<uint32_t>(crc));
  return f.write(head.data(), head.size()) && f.write(data.data(), data.size()) &&
         f.write(tail.data(), tail.size());
}

bool writeImage(FileWriter& f, int width, int height, const uint8_t* pixels, int pitch, PngPixels layout,
                WorkerPool* pool, std::string* error) {
  // Bands of at least 64 rows, one for each core up to eight.
  int cores = std::min(usableCores(), 8);
  int count = std::clamp(height / 64, 1, cores);
  std::vector<Band> bands(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Band& b = bands[static_cast<size_t>(i)];
    b.firstRow = height * i / count;
    b.rows = height * (i + 1) / count - b.firstRow;
    b.last = i == count - 1;
  }
  if (pool && pool->width() >= count) {
    pool->run(count,
              [&](int i) { compressBand(bands[static_cast<size_t>(i)], width, pixels, pitch, layout); });
  } else {
    std::vector<std::thread> workers;
    for (size_t i = 1; i < bands.size(); ++i)
      workers.emplace_back(compressBand, std::ref(bands[i]), width, pixels, pitch, layout);
    compressBand(bands[0], width, pixels, pitch, layout);
    for (std::thread& t : workers) t.join();
  }

  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(width));
  put32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filters chosen, no interlace
  std::vector<uint8_t> stream = {0x78, 0x01};    // zlib: deflate, 32 KiB window, fastest
  uLong adler = adler32(0, nullptr, 0);
  for (const Band& b : bands) {
    if (!b.ok) {
      *error = "the picture cannot be compressed";
      return false;
    }
    stream.insert(stream.end(), b.out.get(), b.out.get() + b.outLength);
    adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(b.length));
  }
  put32(stream, static_cast<uint32_t>(adler));
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (f.write(kSignature, 8) && writeChunk(f, "IHDR", header) && writeChunk(f, "IDAT", stream) &&
      writeChunk(f, "IEND", {}))
    return true;
  *error = f.error();
  return false;
}

}  // namespace

bool writeFastPng(const std::string& path, int width, int height, const uint8_t* pixels, int pitch,
                  PngPixels layout, WorkerPool* pool, std::string* error) {
  std::string why;
  if (width <= 0 || height <= 0 || !pixels) {
    why = "there is no picture";
  } else {
    FileWriter f(path);
    if (!f.isOpen())
      why = f.error();
    else if (writeImage(f, width, height, pixels, pitch, layout, pool, &why) && !f.commit())
      why = f.error();
  }
  if (!why.empty() && error) *error = why;
  return why.empty();
}

}  // namespace eng
