#pragma once
// The one seeded generator behind every "uniformly at random" draw, so that a
// run with --seed N is repeatable.
#include <cstdint>
#include <random>

namespace vz {

class Random {
 public:
  void Seed(uint64_t seed) { gen_.seed(seed); }
  // Uniform integer in [min, max); min when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(gen_);
  }
  // Uniform float in [min, max].
  float Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(gen_);
  }

 private:
  std::mt19937_64 gen_{0x5eed};
};

}  // namespace vz
