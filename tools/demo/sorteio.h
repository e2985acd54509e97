#pragma once
#include <QString>
#include <cstdint>

namespace demo {

// Draws that repeat from the same seed (splitmix64), so that generated data is the same run after
// run: the demo seeds one per trip map from its key, the volume generator one per run.
class Sorteio {
public:
    explicit Sorteio(uint64_t semente) : estado_(semente) {}
    // Seeded from a text (FNV-1a of its characters).
    explicit Sorteio(const QString& semente)
    {
        for (QChar c : semente) estado_ = (estado_ ^ c.unicode()) * 1099511628211ULL;
    }
    // 0 to n - 1.
    int ate(int n) { return int(proximo() % uint64_t(n)); }
    // a to b, both included.
    int entre(int a, int b) { return a + ate(b - a + 1); }
    bool chance(int por_cento) { return ate(100) < por_cento; }

private:
    uint64_t proximo()
    {
        uint64_t z = (estado_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    uint64_t estado_ = 14695981039346656037ULL;
};

}  // namespace demo
