#pragma once
// Random integers from one seeded generator, so a run can be repeated with the same seed.
#include <cstdint>
#include <random>

namespace fd {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void seed(uint64_t s) { engine_.seed(s); }
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace fd
