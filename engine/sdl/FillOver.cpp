/*
 * Blends four pixels at a time where SSE2 is available; the scalar loop finishes the last zero to
 * three, or does the whole row elsewhere. Both paths must round and saturate alike, or a pixel's
 * result would depend on its place in the row.
 */
#include "engine/sdl/FillOver.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

/// x * y / 255, rounded as pixman rounds it.
inline uint32_t mulUn8(uint32_t x, uint32_t y) {
  // For x = 200, y = 127: t = 25528, and (25528 + 99) >> 8 = 100, where the exact quotient is
  // 99.6.
  const uint32_t t = x * y + 0x80;
  return (t + (t >> 8)) >> 8;
}

}  // namespace

void fillOver(const uint32_t* below, uint32_t* out, int n, uint32_t colour) {
  const uint32_t keep = 255 - (colour >> 24);
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i factor = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i half = _mm_set1_epi16(0x80), by257 = _mm_set1_epi16(0x101);
  const __m128i fill = _mm_set1_epi32(static_cast<int>(colour));
  auto scale = [&](__m128i x) {
    // The high half of t * 257 equals mulUn8's (t + (t >> 8)) >> 8; t peaks at 65153, so it fits
    // an unsigned 16-bit lane.
    return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(x, factor), half), by257);
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + i));
    const __m128i scaled =
        _mm_packus_epi16(scale(_mm_unpacklo_epi8(d, zero)), scale(_mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_adds_epu8(scaled, fill));
  }
#endif
  for (; i < n; ++i) {
    const uint32_t d = below[i];
    uint32_t p = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const uint32_t v = mulUn8((d >> shift) & 0xff, keep) + ((colour >> shift) & 0xff);
      p |= (v > 255 ? 255 : v) << shift;
    }
    out[i] = p;
  }
}

}  // namespace eng
