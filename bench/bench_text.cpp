// Right-to-left ordering of one mixed line, the work the text layout does for each line it lays out
// (rendered boxes are cached, so this runs once per new text).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/gui/Bidi.h"
#include "engine/gui/FontChain.h"

namespace {

void BM_BidiMixedArabicLatinLine(benchmark::State& state) {
    const std::vector<char32_t> line =
        sw::FontChain::decodeUtf8("السهم لليمين أو D: التسارع، القفز Space 12.5");
    for (auto _ : state) {
        const int paragraph = sw::Bidi::paragraphLevel(line);
        const std::vector<int> levels = sw::Bidi::levels(line, paragraph);
        benchmark::DoNotOptimize(sw::Bidi::visualOrder(levels));
    }
}
BENCHMARK(BM_BidiMixedArabicLatinLine)->Unit(benchmark::kMicrosecond);

}  // namespace
