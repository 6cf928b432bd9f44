#pragma once
// A picture in memory: 8-bit RGBA, four bytes per pixel in that order, rows
// top first, no padding.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vz {

struct Picture {
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return w <= 0 || h <= 0; }
  const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
  std::uint8_t* At(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

}  // namespace vz
