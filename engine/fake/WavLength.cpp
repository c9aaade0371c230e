#include "engine/fake/WavLength.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

double wavLengthMs(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0)
    return -1;
  uint32_t byteRate = 0;
  // Chunks follow one another, each padded to an even size; a bounded walk, so that a file that
  // lies about its sizes cannot keep it going.
  for (int chunks = 0; chunks < 64; ++chunks) {
    unsigned char head[8];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return -1;
    const uint32_t size = le32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) return -1;
      byteRate = le32(fmt + 8);
      in.seekg(size - sizeof fmt + (size & 1), std::ios::cur);
    } else if (std::memcmp(head, "data", 4) == 0) {
      return byteRate > 0 ? size * 1000.0 / byteRate : -1;
    } else {
      in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
    }
    if (!in) return -1;
  }
  return -1;
}

}  // namespace eng
