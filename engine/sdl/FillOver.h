#pragma once
#include <cstdint>

namespace eng {

/// `out[i]` = `colour` over `below[i]` for i in 0..n: 32-bit pixels, premultiplied, every byte
/// as pixman's OVER of a solid colour gives it (x * (255 - alpha) / 255, rounded, plus the
/// colour's byte, held at 255). `colour` holds its alpha in the top byte and the other channels
/// in the output's order. One pass where a copy of `below` and then the fill over it would take
/// two: a kept layer under a translucent full-screen cover.
void fillOver(const uint32_t* below, uint32_t* out, int n, uint32_t colour);

}  // namespace eng
