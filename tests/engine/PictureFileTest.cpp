// The one way pictures are read: every kind of PNG decodes to its pixels, every cut or flipped file
// decodes or fails at once (and quietly), and files past the limits are refused before decoding.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/sdl/PictureFile.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

/// The colour every test picture has at (x, y), as straight RGBA.
struct Rgba {
  uint8_t r, g, b, a;
};
Rgba colourAt(int x, int y) {
  return {uint8_t(40 * x), uint8_t(30 * y), uint8_t(200 - 10 * x), uint8_t(x == y ? 0 : 255 - 20 * y)};
}

/// How a test picture is stored.
struct Kind {
  const char* name;
  int colourType;  ///< PNG_COLOR_TYPE_...
  int depth;
  bool interlaced;
  bool hasAlpha;  ///< an alpha channel or a transparent colour
};
const Kind kKinds[] = {
    {"palette with a transparent colour", PNG_COLOR_TYPE_PALETTE, 8, false, true},
    {"grey with alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, true},
    {"RGBA", PNG_COLOR_TYPE_RGBA, 8, false, true},
    {"RGB, interlaced", PNG_COLOR_TYPE_RGB, 8, true, false},
    {"16-bit RGBA, interlaced", PNG_COLOR_TYPE_RGBA, 16, true, true},
};

/// What a picture of `kind` shows at (x, y) once decoded, as 0xAARRGGBB.
uint32_t expectedAt(const Kind& k, int x, int y) {
  Rgba c = colourAt(x, y);
  if (!(k.colourType & PNG_COLOR_MASK_COLOR)) c.g = c.b = c.r;
  if (!(k.colourType & PNG_COLOR_MASK_ALPHA) && k.colourType != PNG_COLOR_TYPE_PALETTE) c.a = 255;
  // The palette holds one colour a pixel, its alpha in tRNS.
  return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

void append(png_structp png, png_bytep data, size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), n);
}

/// A w x h PNG of `kind` written by libpng, in several IDAT chunks.
std::string pngOf(const Kind& k, int w, int h) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, append, nullptr);
  png_set_compression_buffer_size(png, 64);  // small IDAT chunks: cuts fall in many of them
  png_set_IHDR(png, info, w, h, k.depth, k.colourType,
               k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  std::vector<png_byte> alphas;
  if (k.colourType == PNG_COLOR_TYPE_PALETTE) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        Rgba c = colourAt(x, y);
        palette.push_back({c.r, c.g, c.b});
        alphas.push_back(c.a);
      }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
  }
  png_write_info(png, info);
  const int channels = k.colourType == PNG_COLOR_TYPE_PALETTE ? 1 : png_get_channels(png, info);
  const int bytes = k.depth / 8;
  std::vector<std::vector<png_byte>> rows(h, std::vector<png_byte>(size_t(w) * channels * bytes));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgba c = colourAt(x, y);
      const uint8_t all[4] = {c.r, c.g, c.b, c.a};
      uint8_t values[4] = {c.r, c.a};  // grey with alpha
      if (k.colourType == PNG_COLOR_TYPE_PALETTE)
        values[0] = uint8_t(y * w + x);
      else if (k.colourType & PNG_COLOR_MASK_COLOR)
        std::copy(all, all + 4, values);
      for (int ch = 0; ch < channels; ++ch)
        for (int b = 0; b < bytes; ++b) rows[y][(size_t(x) * channels + ch) * bytes + b] = values[ch];
    }
  std::vector<png_bytep> pointers;
  for (auto& r : rows) pointers.push_back(r.data());
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::optional<Picture> decode(const std::string& bytes, std::string& why, PictureLimits limits = {}) {
  return decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), limits, why);
}

TEST(PictureFile, EveryKindDecodesToItsPixels) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    std::string why;
    auto p = decode(pngOf(k, 5, 6), why);
    ASSERT_TRUE(p) << why;
    EXPECT_EQ(p->width, 5);
    EXPECT_EQ(p->height, 6);
    EXPECT_EQ(p->opaque, !k.hasAlpha);
    ASSERT_EQ(p->argb.size(), 30u);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 5; ++x) EXPECT_EQ(p->argb[y * 5 + x], expectedAt(k, x, y)) << x << ", " << y;
  }
}

TEST(PictureFile, EveryCutAndRandomFlipDecodesOrFailsQuietly) {
  std::mt19937 random(20261031);
  testing::internal::CaptureStderr();
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    const std::string whole = pngOf(k, 13, 11);
    // The file ends with IEND, which every cut loses: none may pass, and none may loop.
    for (size_t n = 0; n < whole.size(); ++n) {
      std::string why;
      EXPECT_FALSE(decode(whole.substr(0, n), why)) << "cut at " << n;
      EXPECT_FALSE(why.empty());
    }
    std::uniform_int_distribution<size_t> at(0, whole.size() - 1);
    for (int i = 0; i < 3000; ++i) {
      std::string flipped = whole;
      for (int f = 0; f < 1 + i % 3; ++f) flipped[at(random)] ^= char(1 << (random() % 8));
      std::string why;
      auto p = decode(flipped, why);
      EXPECT_TRUE(p || !why.empty());
      if (p) {
        EXPECT_EQ(p->argb.size(), size_t(p->width) * p->height);
      }
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // libpng's warnings go nowhere
}

/// Only a signature and a header claiming w x h; a decoder that trusted it would take w*h*4 bytes.
std::string headerOnly(uint32_t w, uint32_t h) {
  std::string s = pngOf(kKinds[2], 1, 1).substr(0, 33);
  for (int i = 0; i < 4; ++i) {
    s[16 + i] = char(w >> (24 - 8 * i));
    s[20 + i] = char(h >> (24 - 8 * i));
  }
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(s.data() + 12), 17);
  for (int i = 0; i < 4; ++i) s[29 + i] = char(crc >> (24 - 8 * i));
  return s + std::string(200, '\0');
}

/// A PNG chunk: length, type, data and checksum.
std::string chunk(const char* type, const std::string& data) {
  std::string c;
  const auto n = static_cast<uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) c += char(n >> (24 - 8 * i));
  std::string body = type + data;
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  c += body;
  for (int i = 0; i < 4; ++i) c += char(crc >> (24 - 8 * i));
  return c;
}

/// A 1 x 1 picture whose well-formed pixel stream inflates to 4 MiB.
std::string inflatingBomb() {
  std::string zeros(4 << 20, '\0');
  uLongf n = compressBound(static_cast<uLong>(zeros.size()));
  std::string packed(n, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &n, reinterpret_cast<const Bytef*>(zeros.data()),
            static_cast<uLong>(zeros.size()), 9);
  packed.resize(n);
  return pngOf(kKinds[2], 1, 1).substr(0, 33) + chunk("IDAT", packed) + chunk("IEND", "");
}

TEST(PictureFile, LimitsRefuseBeforeDecoding) {
  struct Case {
    const char* what;
    std::string bytes;
    PictureLimits limits;
    std::string why;  // empty: decodes
  } cases[] = {
      {"30000 x 30000 from its header",
       headerOnly(30000, 30000),
       {},
       "30000 x 30000 pixels, over the 4096 a side allowed"},
      {"4097 pixels high", headerOnly(1, 4097), {}, "1 x 4097 pixels, over the 4096 a side allowed"},
      {"over a side of its own limit",
       pngOf(kKinds[2], 9, 4),
       {.maxSide = 8},
       "9 x 4 pixels, over the 8 a side allowed"},
      {"at the side limit", pngOf(kKinds[2], 8, 8), {.maxSide = 8}, ""},
      {"no pixels", headerOnly(0, 5), {}, "a picture of no pixels"},
      {"pixel data far beyond the picture", inflatingBomb(), {}, "broken: IDAT: Too much image data"},
      {"an HTML page", "<html><body>Not Found</body></html>", {}, "not a PNG"},
      {"a JPEG", std::string("\xff\xd8\xff\xe0", 4) + std::string(200, 'j'), {}, "not a PNG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    auto p = decode(c.bytes, why, c.limits);
    EXPECT_EQ(bool(p), c.why.empty());
    EXPECT_EQ(why, c.why);
  }
}

TEST(PictureFile, OnlyRegularFilesWithinTheSizeLimitAreRead) {
  fs::path dir = fs::temp_directory_path() / "nog-picture-file";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string good = pngOf(kKinds[0], 4, 4);
  std::ofstream((dir / "good.png").string(), std::ios::binary) << good;
  ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);  // no writer: opening it would never return
  struct Case {
    const char* what;
    fs::path path;
    size_t maxFileBytes;
    std::string why;
  } cases[] = {
      {"within the limit", dir / "good.png", good.size(), ""},
      {"one byte over", dir / "good.png", good.size() - 1,
       "larger than the " + std::to_string(good.size() - 1) + " bytes allowed"},
      {"missing", dir / "missing.png", 1 << 20, "No such file or directory"},
      {"a folder", dir, 1 << 20, "not a regular file"},
      {"a FIFO", dir / "fifo.png", 1 << 20, "not a regular file"},
      {"a device", "/dev/zero", 1 << 20, "not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    auto p = readPictureFile(c.path.string(), {.maxFileBytes = c.maxFileBytes}, why);
    EXPECT_EQ(bool(p), c.why.empty());
    EXPECT_EQ(why, c.why);
  }
  std::atomic<bool> stop = true;
  std::string why;
  EXPECT_FALSE(readPictureFile((dir / "good.png").string(), {}, why, &stop));
  EXPECT_EQ(why, "abandoned");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace eng
