#include "engine/sdl/TurnedPicture.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The widest path is compiled for its own functions alone and taken where the machine has it.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__) && \
    !defined(__EMSCRIPTEN__)
#define NOG_TURNED_AVX2 1
#include <immintrin.h>
#endif

namespace eng {

namespace {

constexpr int kFraction = 24;  // bits of a texel coordinate below the point
constexpr uint64_t kLanes = 0x00ff00ff00ff00ffull;

/// The four 8-bit channels of an ARGB pixel in 16-bit lanes (a, g, r, b from the top).
inline uint64_t spread(uint32_t p) {
  return (p & 0x00ff00ffull) | (uint64_t(p & 0xff00ff00u) << 24);
}
inline uint32_t gather(uint64_t l) {
  return uint32_t(l & 0x00ff00ff) | uint32_t((l >> 24) & 0xff00ff00);
}
inline uint64_t lerp(uint64_t a, uint64_t b, uint64_t w) {
  return ((a * (256 - w) + b * w) >> 8) & kLanes;
}

/// Red and blue trade lanes (an output that holds them the other way round).
inline uint64_t swapRedBlue(uint64_t l) {
  return (l & 0xffffffff00000000ull) | (l & 0xffff) << 16 | ((l >> 16) & 0xffff);
}

int64_t toFixed(double f) {
  return std::llround(f * double(int64_t{1} << kFraction));
}

/// The weight (0..255) toward the next texel of fixed-point coordinate f.
inline uint32_t weightOf(int64_t f) {
  return uint32_t(uint64_t(f) >> (kFraction - 8)) & 0xff;
}

/// a / b rounded down and up (b != 0).
int64_t floorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return q - ((a % b != 0) && ((a < 0) != (b < 0)));
}
int64_t ceilDiv(int64_t a, int64_t b) {
  return -floorDiv(-a, b);
}

/// Narrows [first, end) to the k for which f + k * d lies in [lo, hi].
void keepWithin(int64_t f, int64_t d, int64_t lo, int64_t hi, int64_t& first, int64_t& end) {
  if (d > 0)
    first = std::max(first, ceilDiv(lo - f, d)), end = std::min(end, floorDiv(hi - f, d) + 1);
  else if (d < 0)
    first = std::max(first, ceilDiv(hi - f, d)), end = std::min(end, floorDiv(lo - f, d) + 1);
  else if (f < lo || f > hi)
    end = first;
}

/// A row's pixels in the picture's texel coordinates, fixed point from the screen's origin (so that
/// a pixel comes out the same in any span): pixel k of the walk at (u + k du, v + k dv).
struct Walk {
  int64_t u = 0, v = 0, du = 0, dv = 0;
  void skip(int n) { u += du * n, v += dv * n; }
};

Walk walkOf(const TurnedPicture& p, int y, int x0) {
  Walk k;
  k.du = toFixed(p.ux), k.dv = toFixed(p.vx);
  // Texel centres lie at half coordinates: the texel below-left of a point is at floor(t - 0.5).
  k.u = toFixed(p.u0 - 0.5 + p.uy * (y + 0.5) + p.ux * 0.5) + k.du * x0;
  k.v = toFixed(p.v0 - 0.5 + p.vy * (y + 0.5) + p.vx * 0.5) + k.dv * x0;
  return k;
}

/// Of the n pixels of walk k, those [first, end) whose 2 x 2 texels all lie inside the picture.
/// The texel column of pixel j is floor((u + j du) / 2^24), monotonic in j, and so is its row:
/// they are inside the picture over one run, found without stepping.
void insideRun(const TurnedPicture& p, const Walk& k, int n, int& first, int& end) {
  int64_t a = 0, b = n;
  const int64_t one = int64_t{1} << kFraction;
  if (p.w < 2 || p.h < 2) b = 0;
  keepWithin(k.u, k.du, 0, (p.w - 1) * one - 1, a, b);
  keepWithin(k.v, k.dv, 0, (p.h - 1) * one - 1, a, b);
  first = int(std::clamp<int64_t>(a, 0, n)), end = int(std::clamp<int64_t>(b, first, n));
}

/// The 2 x 2 texels of a pixel inside the picture: the top left one.
inline const uint32_t* texelsAt(const TurnedPicture& p, int64_t u, int64_t v) {
  return p.texels + size_t(v >> kFraction) * size_t(p.w) + size_t(u >> kFraction);
}

/// The sample at walk k's pixel (0 beyond the picture), each texel looked at with care.
uint64_t sampleWithCare(const TurnedPicture& p, const Walk& k) {
  const int tx = int(k.u >> kFraction), ty = int(k.v >> kFraction);
  const int w = p.w, h = p.h;
  if (tx < -1 || ty < -1 || tx >= w || ty >= h) return 0;
  auto texel = [&](int x, int y) -> uint64_t {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return spread(p.texels[size_t(y) * size_t(w) + size_t(x)]);
  };
  const uint64_t wx = weightOf(k.u), wy = weightOf(k.v);
  return lerp(lerp(texel(tx, ty), texel(tx + 1, ty), wx), lerp(texel(tx, ty + 1), texel(tx + 1, ty + 1), wx),
              wy);
}

/// Sample `s` coloured by the picture's modulation and blended over `*px`.
inline void blend(const TurnedPicture& p, bool uniform, uint64_t s, uint32_t* px, bool bgr) {
  if (!s) return;
  // Modulated (255 * 256 fits a lane): all lanes at once by one factor, else lane by lane.
  uint64_t m = s;
  if (uniform) {
    if (p.modA != 256) m = ((s * p.modA) >> 8) & kLanes;
  } else {
    m = ((s & 0xff) * p.modB >> 8) | (((s >> 16) & 0xff) * p.modR >> 8) << 16 |
        (((s >> 32) & 0xff) * p.modG >> 8) << 32 | (((s >> 48) & 0xff) * p.modA >> 8) << 48;
  }
  const uint64_t sa = m >> 48;
  if (!sa) return;
  if (sa == 255) {
    *px = gather(bgr ? swapRedBlue(m) : m);
    return;
  }
  uint64_t d = spread(*px);
  if (bgr) d = swapRedBlue(d);
  // d * (255 - sa) / 255, rounded, in every lane at once.
  uint64_t t = d * (255 - sa) + 0x0080008000800080ull;
  t = ((t + ((t >> 8) & kLanes)) >> 8) & kLanes;
  uint64_t out = t + m;
  if (bgr) out = swapRedBlue(out);
  *px = gather(out);
}

bool uniformModulation(const TurnedPicture& p) {
  return p.modR == p.modA && p.modG == p.modA && p.modB == p.modA;
}

/// Where a walk's samples go: blended over a row's pixels, or kept as they are.
struct Blended {
  const TurnedPicture& p;
  bool uniform, bgr;
  void put(uint64_t s, uint32_t* px) const { blend(p, uniform, s, px, bgr); }
};
struct Kept {
  void put(uint64_t s, uint32_t* px) const { *px = gather(s); }
};

/// The n pixels of walk k, all inside the picture, to out[0 .. n), one at a time.
template <typename Out>
void insidePlain(const TurnedPicture& p, Walk& k, int n, uint32_t* out, const Out& o) {
  const size_t w = size_t(p.w);
  for (int i = 0; i < n; ++i, k.skip(1)) {
    const uint32_t* q = texelsAt(p, k.u, k.v);
    const uint64_t wx = weightOf(k.u), wy = weightOf(k.v);
    o.put(lerp(lerp(spread(q[0]), spread(q[1]), wx), lerp(spread(q[w]), spread(q[w + 1]), wx), wy), out + i);
  }
}

#if defined(__SSE2__)
/// The picture's modulation for the lanes b, g, r, a of two pixels; a lane times 256 stays as it is.
__m128i modulation(const TurnedPicture& p) {
  return _mm_set_epi16(short(p.modA), short(p.modR), short(p.modG), short(p.modB), short(p.modA),
                       short(p.modR), short(p.modG), short(p.modB));
}

/// Two samples (16-bit lanes b, g, r, a of each) coloured by `mod` and blended over the pixels
/// `d` (their bytes): the same values as blend() of each. blend() leaves a pixel alone where the
/// sample is clear and sets it where it is opaque; here every pixel goes through
/// d * (255 - a) / 255 + m, which gives the same pixel in both cases (m's colours never exceed its
/// alpha, so no lane passes 255). The two pixels' bytes come back in the low half.
inline __m128i blendTwo(__m128i sample, __m128i mod, bool bgr, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  __m128i m = _mm_srli_epi16(_mm_mullo_epi16(sample, mod), 8);
  if (bgr) m = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
  const __m128i alpha =
      _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  __m128i t =
      _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(_mm_set1_epi16(255), alpha)),
                    _mm_set1_epi16(128));
  t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
  return _mm_packus_epi16(_mm_add_epi16(t, m), zero);
}

/// The samples at two pixels inside the picture (their 2 x 2 texels from qa and qb, their weights),
/// in 16-bit lanes, as lerp() gives them: every lane's products and sums stay within 16 bits.
inline __m128i sampleTwo(const uint32_t* qa, uint32_t wxa, uint32_t wya, const uint32_t* qb, uint32_t wxb,
                         uint32_t wyb, size_t w) {
  const __m128i zero = _mm_setzero_si128();
  auto load = [](const uint32_t* q) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q)); };
  // Across: 256 - wx in the lanes of a pixel's left texel, wx in its right one's.
  const __m128i ks = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(wxa << 16 | (256 - wxa))),
                                        _mm_cvtsi32_si128(int(wxb << 16 | (256 - wxb))));
  const __m128i pairs = _mm_unpacklo_epi16(ks, ks);
  const __m128i acrossA = _mm_shuffle_epi32(pairs, _MM_SHUFFLE(1, 1, 0, 0)),
                acrossB = _mm_shuffle_epi32(pairs, _MM_SHUFFLE(3, 3, 2, 2));
  const __m128i ys = _mm_cvtsi32_si128(int(wyb << 16 | wya));
  const __m128i down = _mm_unpacklo_epi32(_mm_unpacklo_epi16(ys, ys), _mm_unpacklo_epi16(ys, ys));
  const __m128i up = _mm_sub_epi16(_mm_set1_epi16(256), down);
  // Each row's two texels of a pixel, weighted: its left texel's lanes low, its right one's high.
  const __m128i topA = _mm_mullo_epi16(_mm_unpacklo_epi8(load(qa), zero), acrossA);
  const __m128i topB = _mm_mullo_epi16(_mm_unpacklo_epi8(load(qb), zero), acrossB);
  const __m128i botA = _mm_mullo_epi16(_mm_unpacklo_epi8(load(qa + w), zero), acrossA);
  const __m128i botB = _mm_mullo_epi16(_mm_unpacklo_epi8(load(qb + w), zero), acrossB);
  const __m128i top =
      _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(topA, topB), _mm_unpackhi_epi64(topA, topB)), 8);
  const __m128i bottom =
      _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(botA, botB), _mm_unpackhi_epi64(botA, botB)), 8);
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, up), _mm_mullo_epi16(bottom, down)), 8);
}

/// The n pixels of walk k, all inside the picture, two at a time.
template <bool kBlend>
void insideSse2(const TurnedPicture& p, Walk& k, int n, uint32_t* out, bool bgr) {
  // In locals: the stores below could otherwise alias them.
  const __m128i mod = modulation(p);
  const uint32_t* const texels = p.texels;
  const size_t w = size_t(p.w);
  int64_t u = k.u, v = k.v;
  const int64_t du = k.du, dv = k.dv;
  for (int i = 0; i < n; i += 2) {
    const uint32_t* qa = texels + size_t(v >> kFraction) * w + size_t(u >> kFraction);
    const uint32_t wxa = weightOf(u), wya = weightOf(v);
    u += du, v += dv;
    uint32_t* px = out + i;
    if (i + 1 == n) {  // the last of an odd number
      const __m128i sample = sampleTwo(qa, wxa, wya, qa, wxa, wya, w);
      const __m128i bytes =
          kBlend ? blendTwo(sample, mod, bgr, _mm_cvtsi32_si128(int(*px))) : _mm_packus_epi16(sample, sample);
      *px = uint32_t(_mm_cvtsi128_si32(bytes));
      break;
    }
    const uint32_t* qb = texels + size_t(v >> kFraction) * w + size_t(u >> kFraction);
    const uint32_t wxb = weightOf(u), wyb = weightOf(v);
    u += du, v += dv;
    const __m128i sample = sampleTwo(qa, wxa, wya, qb, wxb, wyb, w);
    const __m128i bytes =
        kBlend ? blendTwo(sample, mod, bgr, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(px)))
               : _mm_packus_epi16(sample, sample);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(px), bytes);
  }
  k.u = u, k.v = v;
}
#endif

#if defined(NOG_TURNED_AVX2)
#define NOG_AVX2 __attribute__((target("avx2")))
// Each step, inlined into its loop: its arguments stay in registers.
#define NOG_AVX2_STEP __attribute__((target("avx2"), always_inline)) inline

/// Eight pixels go as two groups of four, A: 0, 1, 4, 5 and B: 2, 3, 6, 7, each in 16-bit lanes
/// b, g, r, a, its first two pixels in the low 128-bit half: the lanes the bytes of the eight
/// unpack to, low (A) and high (B), and pack from.

/// Samples coloured by `mod` (lanes b, g, r, a, as blend() takes them) from lanes holding each
/// channel s as 256 s + (anything below 256): (s * mod) >> 8.
NOG_AVX2_STEP __m256i modulated(__m256i high, __m256i mod) {
  return _mm256_mulhi_epu16(_mm256_and_si256(high, _mm256_set1_epi16(short(0xff00))), mod);
}

/// Coloured samples m blended over the pixels d (both in 16-bit lanes), as blendTwo() does it.
NOG_AVX2_STEP __m256i over(__m256i m, __m256i d) {
  const __m256i alpha =
      _mm256_shuffle_epi8(m, _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15, 6, 7, 6,
                                              7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15));
  // (t + (t >> 8)) >> 8 is (t * 257) >> 16 for every t here.
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)),
                                     _mm256_set1_epi16(128));
  return _mm256_add_epi16(_mm256_mulhi_epu16(t, _mm256_set1_epi16(257)), m);
}

/// How the bytes of a 128-bit half's four texels go to where sampleFour() takes them from: those of
/// its two pixels' left texels, then those of their right ones; with red and blue trading places
/// for an output that holds them the other way round (the channels are mixed alike, so they may
/// trade before as well as after).
NOG_AVX2_STEP __m256i texelOrder(bool bgr) {
  return bgr ? _mm256_setr_epi8(2, 1, 0, 3, 10, 9, 8, 11, 6, 5, 4, 7, 14, 13, 12, 15, 2, 1, 0, 3, 10, 9, 8,
                                11, 6, 5, 4, 7, 14, 13, 12, 15)
             : _mm256_setr_epi8(0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15, 0, 1, 2, 3, 8, 9, 10,
                                11, 4, 5, 6, 7, 12, 13, 14, 15);
}

/// The modulation for lanes b, g, r, a of four pixels, or r, g, b, a (`bgr`).
NOG_AVX2_STEP __m256i modulationOf(const TurnedPicture& p, bool bgr) {
  const uint32_t first = bgr ? p.modR : p.modB, third = bgr ? p.modB : p.modR;
  return _mm256_set1_epi64x(
      int64_t(uint64_t(p.modA) << 48 | uint64_t(third) << 32 | uint64_t(p.modG) << 16 | first));
}

/// A row's two texels of a group's four pixels (from q[0 .. 4), `below` further on), in each
/// 128-bit half as `order` puts them.
NOG_AVX2_STEP __m256i rowOfFour(const uint32_t* const* q, size_t below, __m256i order) {
  auto two = [&](int j) {
    return _mm_castpd_si128(
        _mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q[j] + below))),
                     reinterpret_cast<const double*>(q[j + 1] + below)));
  };
  return _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(two(0)), two(2), 1), order);
}

/// A group's samples, each channel s as 256 s + (something below 256), from its pixels' top left
/// texels (q, w a row) and fixed points (u, v: a 64-bit lane each).
/// As lerp() gives them: each lane's sum of products stays within 16 bits.
NOG_AVX2_STEP __m256i sampleFour(const uint32_t* const* q, size_t w, __m256i u, __m256i v, __m256i order) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(256);
  // A weight is a fixed point's third byte: those of the two pixels in each half, four lanes each.
  const __m256i weights = _mm256_setr_epi8(2, -1, 2, -1, 2, -1, 2, -1, 10, -1, 10, -1, 10, -1, 10, -1, 2, -1,
                                           2, -1, 2, -1, 2, -1, 10, -1, 10, -1, 10, -1, 10, -1);
  const __m256i top = rowOfFour(q, 0, order), bottom = rowOfFour(q, w, order);
  const __m256i right = _mm256_shuffle_epi8(u, weights), left = _mm256_sub_epi16(full, right);
  const __m256i upper = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(top, zero), left),
                                         _mm256_mullo_epi16(_mm256_unpackhi_epi8(top, zero), right));
  const __m256i lower = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(bottom, zero), left),
                                         _mm256_mullo_epi16(_mm256_unpackhi_epi8(bottom, zero), right));
  const __m256i down = _mm256_shuffle_epi8(v, weights), up = _mm256_sub_epi16(full, down);
  return _mm256_add_epi16(_mm256_mullo_epi16(_mm256_srli_epi16(upper, 8), up),
                          _mm256_mullo_epi16(_mm256_srli_epi16(lower, 8), down));
}

/// Fixed point f + j d for the pixels j of a group, a 64-bit lane each.
NOG_AVX2_STEP __m256i groupOf(int64_t f, int64_t d, int a, int b, int c, int e) {
  return _mm256_set_epi64x(f + e * d, f + c * d, f + b * d, f + a * d);
}

/// The index of each lane's top left texel, in a picture `wide` texels a row.
NOG_AVX2_STEP __m256i indexOf(__m256i u, __m256i v, __m256i wide) {
  return _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(v, kFraction), wide),
                          _mm256_srli_epi64(u, kFraction));
}

/// insideSse2() eight pixels at a time, their fixed points in 64-bit lanes.
template <bool kBlend>
NOG_AVX2 void insideAvx2(const TurnedPicture& p, Walk& k, int n, uint32_t* out, bool bgr) {
  const int eight = n & ~7;
  if (eight) {
    const __m256i zero = _mm256_setzero_si256(), mod = modulationOf(p, bgr), order = texelOrder(bgr);
    const __m256i wide = _mm256_set1_epi64x(p.w);
    __m256i ua = groupOf(k.u, k.du, 0, 1, 4, 5), ub = groupOf(k.u, k.du, 2, 3, 6, 7);
    __m256i va = groupOf(k.v, k.dv, 0, 1, 4, 5), vb = groupOf(k.v, k.dv, 2, 3, 6, 7);
    const __m256i du = _mm256_set1_epi64x(8 * k.du), dv = _mm256_set1_epi64x(8 * k.dv);
    const uint32_t* const picture = p.texels;
    const size_t w = size_t(p.w);
    alignas(32) int64_t at[8];
    for (int i = 0; i < eight; i += 8) {
      _mm256_store_si256(reinterpret_cast<__m256i*>(at), indexOf(ua, va, wide));
      _mm256_store_si256(reinterpret_cast<__m256i*>(at + 4), indexOf(ub, vb, wide));
      const uint32_t* q[8];
      for (int j = 0; j < 8; ++j) q[j] = picture + at[j];
      const __m256i a = sampleFour(q, w, ua, va, order), b = sampleFour(q + 4, w, ub, vb, order);
      auto* px = reinterpret_cast<__m256i*>(out + i);
      if constexpr (kBlend) {
        const __m256i d = _mm256_loadu_si256(px);
        _mm256_storeu_si256(px, _mm256_packus_epi16(over(modulated(a, mod), _mm256_unpacklo_epi8(d, zero)),
                                                    over(modulated(b, mod), _mm256_unpackhi_epi8(d, zero))));
      } else {
        _mm256_storeu_si256(px, _mm256_packus_epi16(_mm256_srli_epi16(a, 8), _mm256_srli_epi16(b, 8)));
      }
      ua = _mm256_add_epi64(ua, du), ub = _mm256_add_epi64(ub, du);
      va = _mm256_add_epi64(va, dv), vb = _mm256_add_epi64(vb, dv);
    }
    k.skip(eight);
  }
  insideSse2<kBlend>(p, k, n - eight, out + eight, bgr);
}

/// Kept samples blended eight at a time, as blendTurnedSpan() does: how many of the n it did.
NOG_AVX2 int blendKeptAvx2(const TurnedPicture& p, const uint32_t* samples, uint32_t* row, int n, bool bgr) {
  const __m256i zero = _mm256_setzero_si256(), mod = modulationOf(p, bgr);
  // A pixel's bytes as they are, or with red and blue trading places.
  const __m256i order = bgr ? _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2, 1, 0,
                                               3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15)
                            : _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2,
                                               3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(samples + i));
    if (_mm256_testz_si256(s, s)) continue;  // all clear: nothing changes
    s = _mm256_shuffle_epi8(s, order);
    auto* px = reinterpret_cast<__m256i*>(row + i);
    const __m256i d = _mm256_loadu_si256(px);
    // A sample's bytes unpacked above zero: each channel s as 256 s.
    _mm256_storeu_si256(
        px, _mm256_packus_epi16(
                over(modulated(_mm256_unpacklo_epi8(zero, s), mod), _mm256_unpacklo_epi8(d, zero)),
                over(modulated(_mm256_unpackhi_epi8(zero, s), mod), _mm256_unpackhi_epi8(d, zero))));
  }
  return i;
}
#endif

TurnedSpanInstructions machineWidest() {
#if defined(NOG_TURNED_AVX2)
  if (__builtin_cpu_supports("avx2")) return TurnedSpanInstructions::avx2;
#endif
#if defined(__SSE2__)
  return TurnedSpanInstructions::sse2;
#else
  return TurnedSpanInstructions::plain;
#endif
}

std::atomic<TurnedSpanInstructions>& used() {
  static std::atomic<TurnedSpanInstructions> u{machineWidest()};
  return u;
}

/// A span's samples to out[0 .. x1 - x0): blended over it, or (not kBlend) kept. The pixels whose
/// 2 x 2 texels all lie inside the picture go the fast way; those at its edges and beyond it
/// with care.
template <bool kBlend>
void walkSpan(const TurnedPicture& p, uint32_t* out, int y, int x0, int x1, bool bgr) {
  if (x1 <= x0) return;
  const int n = x1 - x0;
  Walk k = walkOf(p, y, x0);
  int first, end;
  insideRun(p, k, n, first, end);
  const Blended blended{p, uniformModulation(p), bgr};
  auto withCare = [&](int from, int to) {
    for (int i = from; i < to; ++i, k.skip(1)) {
      if constexpr (kBlend)
        blended.put(sampleWithCare(p, k), out + i);
      else
        Kept().put(sampleWithCare(p, k), out + i);
    }
  };
  withCare(0, first);
  switch (used().load(std::memory_order_relaxed)) {
#if defined(NOG_TURNED_AVX2)
    case TurnedSpanInstructions::avx2:
      insideAvx2<kBlend>(p, k, end - first, out + first, bgr);
      break;
#endif
#if defined(__SSE2__)
    case TurnedSpanInstructions::sse2:
      insideSse2<kBlend>(p, k, end - first, out + first, bgr);
      break;
#endif
    default:
      if constexpr (kBlend)
        insidePlain(p, k, end - first, out + first, blended);
      else
        insidePlain(p, k, end - first, out + first, Kept());
  }
  withCare(end, n);
}

}  // namespace

TurnedSpanInstructions limitTurnedSpanInstructions(TurnedSpanInstructions widest) {
  const TurnedSpanInstructions w = std::min(widest, machineWidest());
  used().store(w);
  return w;
}

void drawTurnedSpan(const TurnedPicture& p, uint32_t* row, int y, int x0, int x1, bool bgr) {
  walkSpan<true>(p, row + x0, y, x0, x1, bgr);
}

void sampleTurnedSpan(const TurnedPicture& p, uint32_t* samples, int y, int x0, int x1) {
  // A sample's lanes hold at most 255: it packs into a pixel without loss.
  walkSpan<false>(p, samples, y, x0, x1, false);
}

void blendTurnedSpan(const TurnedPicture& p, const uint32_t* samples, uint32_t* row, int x0, int x1,
                     bool bgr) {
  int x = x0;
  [[maybe_unused]] const TurnedSpanInstructions widest = used().load(std::memory_order_relaxed);
#if defined(NOG_TURNED_AVX2)
  if (widest == TurnedSpanInstructions::avx2) {
    const int done = blendKeptAvx2(p, samples, row + x, x1 - x, bgr);
    x += done, samples += done;
  }
#endif
#if defined(__SSE2__)
  if (widest != TurnedSpanInstructions::plain) {
    // Two pixels at once, as insideSse2() colours and blends them once sampled.
    const __m128i zero = _mm_setzero_si128(), mod = modulation(p);
    for (; x + 1 < x1; x += 2, samples += 2) {
      uint64_t two;
      std::memcpy(&two, samples, sizeof two);
      if (!two) continue;  // both clear: nothing changes
      auto* px = reinterpret_cast<__m128i*>(row + x);
      const __m128i s = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples)), zero);
      _mm_storel_epi64(px, blendTwo(s, mod, bgr, _mm_loadl_epi64(px)));
    }
  }
#endif
  const bool uniform = uniformModulation(p);
  for (; x < x1; ++x) blend(p, uniform, spread(*samples++), row + x, bgr);
}

namespace {

struct Normal {
  double u, v;
};

/// The outward normals of an outline's sides, kSides at even angles.
const std::array<Normal, PictureOutline::kSides>& normals() {
  static const std::array<Normal, PictureOutline::kSides> n = [] {
    std::array<Normal, PictureOutline::kSides> a{};
    for (int k = 0; k < PictureOutline::kSides; ++k) {
      const double angle = 2 * M_PI * k / PictureOutline::kSides;
      a[static_cast<size_t>(k)] = {std::cos(angle), std::sin(angle)};
    }
    return a;
  }();
  return n;
}

}  // namespace

PictureOutline outlineOf(const uint32_t* texels, int w, int h) {
  PictureOutline o;
  const auto& n = normals();
  std::array<double, PictureOutline::kSides> far;
  far.fill(-1e300);
  // The outline of a row's texels is that of its first and last that are not clear.
  for (int j = 0; j < h; ++j) {
    const uint32_t* row = texels + size_t(j) * size_t(w);
    int first = 0, last = w - 1;
    while (first < w && !row[first]) ++first;
    if (first == w) continue;
    while (!row[last]) --last;
    o.empty = false;
    for (size_t k = 0; k < n.size(); ++k)
      for (const int i : {first, last}) far[k] = std::max(far[k], n[k].u * (i + 0.5) + n[k].v * (j + 0.5));
  }
  if (o.empty) return o;
  // A sample at t mixes the texels whose centres lie less than a texel from t either way (those
  // round floor(t - 0.5)): beyond a texel and a half from every centre that is not clear, no
  // sample reaches one, with half a texel to spare for the rounding of the walk along a row.
  constexpr double kReach = 1.5;
  for (size_t k = 0; k < n.size(); ++k) o.reach[k] = far[k] + kReach * (std::abs(n[k].u) + std::abs(n[k].v));
  // Its area: the picture's box and a margin, cut by every side.
  std::vector<Normal> poly = {{-2.0, -2.0}, {w + 2.0, -2.0}, {w + 2.0, h + 2.0}, {-2.0, h + 2.0}}, cut;
  for (size_t k = 0; k < n.size(); ++k) {
    cut.clear();
    auto beyond = [&](const Normal& p) { return n[k].u * p.u + n[k].v * p.v - o.reach[k]; };
    for (size_t i = 0; i < poly.size(); ++i) {
      const Normal &a = poly[i], &b = poly[(i + 1) % poly.size()];
      const double fa = beyond(a), fb = beyond(b);
      if (fa <= 0) cut.push_back(a);
      if ((fa < 0 && fb > 0) || (fa > 0 && fb < 0))
        cut.push_back({a.u + fa / (fa - fb) * (b.u - a.u), a.v + fa / (fa - fb) * (b.v - a.v)});
    }
    poly.swap(cut);
  }
  for (size_t i = 0; i < poly.size(); ++i) {
    const Normal &a = poly[i], &b = poly[(i + 1) % poly.size()];
    o.area += (a.u * b.v - b.u * a.v) / 2;
  }
  o.area = std::abs(o.area);
  return o;
}

void narrowToOutline(const TurnedPicture& p, const PictureOutline& o, int y, int& x0, int& x1) {
  if (o.empty || x1 <= x0) {
    x1 = x0;
    return;
  }
  // The pixel centres of the row, s = x + 0.5, lie at texel coordinates (au, av) + s (ux, vx).
  const double au = p.u0 + p.uy * (y + 0.5), av = p.v0 + p.vy * (y + 0.5);
  double lo = x0 + 0.5, hi = x1 - 0.5;
  const auto& n = normals();
  for (size_t k = 0; k < n.size() && lo <= hi; ++k) {
    const double along = n[k].u * p.ux + n[k].v * p.vx, room = o.reach[k] - n[k].u * au - n[k].v * av;
    if (along > 0)
      hi = std::min(hi, room / along);
    else if (along < 0)
      lo = std::max(lo, room / along);
    else if (room < 0)
      hi = lo - 1;
  }
  if (lo > hi) {
    x1 = x0;
    return;
  }
  const int from = static_cast<int>(std::ceil(lo - 0.5)), to = static_cast<int>(std::floor(hi - 0.5)) + 1;
  x0 = std::max(x0, from), x1 = std::min(x1, to);
  if (x1 < x0) x1 = x0;
}

}  // namespace eng
