#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "game/level/LevelMapData.h"

namespace {

// A regular polygon of n points: a simple outline, the worst case for the outline check only in
// its size.
std::string circle(int n) {
    std::string pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * 3.14159265358979323846 * i / n;
        pts += std::to_string(600 + 500 * std::cos(a)) + "," + std::to_string(-600 - 500 * std::sin(a)) + " ";
    }
    return pts;
}

std::string mapOf(int outlines, int points, int markers) {
    std::string objects;
    for (int i = 0; i < outlines; ++i)
        objects += "<object id=\"" + std::to_string(i + 1) +
                   "\" type=\"ground\" x=\"0\" y=\"100\"><properties><property name=\"material\" "
                   "value=\"sand\"/></properties><polygon points=\"" +
                   circle(points) + "\"/></object>";
    for (int i = 0; i < markers; ++i)
        objects +=
            "<object id=\"" + std::to_string(i + 100000) + "\" name=\"m\" type=\"marker\" x=\"1\" y=\"1\"/>";
    return "<map orientation=\"orthogonal\" tilewidth=\"10\" tileheight=\"10\" width=\"10\" height=\"12\">"
           "<properties><property name=\"worldLeft\" value=\"-5\"/><property name=\"worldTop\" value=\"10\"/>"
           "</properties><objectgroup id=\"1\" name=\"things\">" +
           objects + "</objectgroup></map>";
}

// One outline of n points, read and checked.
void BM_MapReaderOneOutline(benchmark::State& state) {
    const std::string text = mapOf(1, static_cast<int>(state.range(0)), 0);
    for (auto _ : state) benchmark::DoNotOptimize(sw::LevelMapReader::parse(text, "bench.tmx"));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MapReaderOneOutline)->Arg(40)->Arg(250)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The largest map the reader takes: 20 outlines of 1000 points and 4980 other objects.
void BM_MapReaderAtTheLimits(benchmark::State& state) {
    const std::string text = mapOf(20, 1000, 4980);
    for (auto _ : state) benchmark::DoNotOptimize(sw::LevelMapReader::parse(text, "bench.tmx"));
}
BENCHMARK(BM_MapReaderAtTheLimits)->Unit(benchmark::kMillisecond);

}  // namespace
