// The spatial index: a uniform grid over the bounds of the records of one store, in drawing
// units. It is made on the first query after the records changed, found by comparing them
// with the copy it was made from, so no store operation needs to tell it.
#include "store/spatial_index.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

constexpr int MostCellsAcross = 128;

bool SameRecords(const RecordGrid& g, const float* x1, const float* y1, const float* x2, const float* y2, int count,
                 const int* handles)
{
    if (!g.built || g.count != count) {
        return false;
    }
    if (count == 0 || (handles != nullptr && handles[0] != 0 && std::equal(handles, handles + 4, g.handles))) {
        return true;
    }
    if (count == 0) {
        return true;  // nothing to compare (and the arrays may hold nothing at all)
    }
    const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(float);
    return std::memcmp(g.x1.data(), x1, bytes) == 0 && std::memcmp(g.y1.data(), y1, bytes) == 0 &&
           std::memcmp(g.x2.data(), x2, bytes) == 0 && std::memcmp(g.y2.data(), y2, bytes) == 0;
}

// The cell of a coordinate along one axis; the same rule for records and queries, and a
// rising one, so bounds that meet fall into cell ranges that meet.
int CellOf(float value, float lo, float cell, int cells)
{
    const double at = std::floor((static_cast<double>(value) - lo) / cell);
    return static_cast<int>(std::clamp(at, 0.0, static_cast<double>(cells - 1)));
}

void Build(RecordGrid& g, const float* x1, const float* y1, const float* x2, const float* y2, int count)
{
    g.count = count;
    for (auto [copy, from] : {std::pair{&g.x1, x1}, {&g.y1, y1}, {&g.x2, x2}, {&g.y2, y2}}) {
        copy->assign(from, from + count);
    }
    g.minX = g.minY = INFINITY;
    g.maxX = g.maxY = -INFINITY;
    double extent = 0;
    for (int i = 0; i < count; ++i) {
        g.minX = std::min({g.minX, g.x1[i], g.x2[i]});
        g.maxX = std::max({g.maxX, g.x1[i], g.x2[i]});
        g.minY = std::min({g.minY, g.y1[i], g.y2[i]});
        g.maxY = std::max({g.maxY, g.y1[i], g.y2[i]});
        extent += std::abs(static_cast<double>(g.x2[i]) - g.x1[i]) + std::abs(static_cast<double>(g.y2[i]) - g.y1[i]);
    }
    if (count == 0) {
        g.minX = g.minY = g.maxX = g.maxY = 0;  // no bounds: one empty cell
    }
    // Cells of about half a record's mean extent, at most MostCellsAcross on a side.
    const double width = static_cast<double>(g.maxX) - g.minX, height = static_cast<double>(g.maxY) - g.minY;
    const double cell = std::max({extent / (4.0 * std::max(count, 1)), width / MostCellsAcross,
                                  height / MostCellsAcross, 1e-6});
    g.columns = std::clamp(static_cast<int>(width / cell) + 1, 1, MostCellsAcross);
    g.rows = std::clamp(static_cast<int>(height / cell) + 1, 1, MostCellsAcross);
    g.cellWidth = static_cast<float>(std::max(width / g.columns, 1e-6));
    g.cellHeight = static_cast<float>(std::max(height / g.rows, 1e-6));
    g.cellStart.assign(static_cast<std::size_t>(g.columns * g.rows + 1), 0);
    auto cells = [&](int i, auto visit) {
        const int c0 = CellOf(std::min(g.x1[i], g.x2[i]), g.minX, g.cellWidth, g.columns);
        const int c1 = CellOf(std::max(g.x1[i], g.x2[i]), g.minX, g.cellWidth, g.columns);
        const int r0 = CellOf(std::min(g.y1[i], g.y2[i]), g.minY, g.cellHeight, g.rows);
        const int r1 = CellOf(std::max(g.y1[i], g.y2[i]), g.minY, g.cellHeight, g.rows);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                visit(r * g.columns + c);
            }
        }
    };
    for (int i = 0; i < count; ++i) {
        cells(i, [&](int c) { ++g.cellStart[static_cast<std::size_t>(c) + 1]; });
    }
    for (std::size_t c = 1; c < g.cellStart.size(); ++c) {
        g.cellStart[c] += g.cellStart[c - 1];
    }
    g.entries.assign(static_cast<std::size_t>(g.cellStart.back()), 0);
    std::vector<int> next(g.cellStart.begin(), g.cellStart.end() - 1);
    for (int i = 0; i < count; ++i) {
        cells(i, [&](int c) { g.entries[static_cast<std::size_t>(next[static_cast<std::size_t>(c)]++)] = i; });
    }
    g.chosen.assign(static_cast<std::size_t>(count / 64 + 1), 0);
    g.built = true;
}

}  // namespace

bool RecordsMeeting(RecordGrid& grid, const float* x1, const float* y1, const float* x2, const float* y2, int count,
                    const DrawingRect& rect, std::vector<int>& found, const int* handles)
{
    RecordGrid& g = grid;
    // A rectangle that holds every record the grid was made from sends the caller to scan
    // them all, whatever they have become since: they need not be compared first.
    auto holdsAll = [&] { return rect.xlo <= g.minX && rect.xhi >= g.maxX && rect.ylo <= g.minY && rect.yhi >= g.maxY; };
    if (g.built && holdsAll()) {
        return false;
    }
    if (!SameRecords(g, x1, y1, x2, y2, count, handles)) {
        Build(g, x1, y1, x2, y2, count);
    }
    for (int k = 0; k < 4; ++k) {
        g.handles[k] = handles != nullptr ? handles[k] : 0;
    }
    if (holdsAll()) {
        return false;
    }
    found.clear();
    if (count == 0 || rect.xhi < g.minX || rect.xlo > g.maxX || rect.yhi < g.minY || rect.ylo > g.maxY) {
        return true;
    }
    std::fill(g.chosen.begin(), g.chosen.end(), 0);
    const int c0 = CellOf(rect.xlo, g.minX, g.cellWidth, g.columns);
    const int c1 = CellOf(rect.xhi, g.minX, g.cellWidth, g.columns);
    const int r0 = CellOf(rect.ylo, g.minY, g.cellHeight, g.rows);
    const int r1 = CellOf(rect.yhi, g.minY, g.cellHeight, g.rows);
    for (int r = r0; r <= r1; ++r) {
        const int from = g.cellStart[static_cast<std::size_t>(r * g.columns + c0)];
        const int to = g.cellStart[static_cast<std::size_t>(r * g.columns + c1 + 1)];
        for (int e = from; e < to; ++e) {
            const auto i = static_cast<std::size_t>(g.entries[static_cast<std::size_t>(e)]);
            const bool meets = std::max(g.x1[i], g.x2[i]) >= rect.xlo && std::min(g.x1[i], g.x2[i]) <= rect.xhi &&
                               std::max(g.y1[i], g.y2[i]) >= rect.ylo && std::min(g.y1[i], g.y2[i]) <= rect.yhi;
            g.chosen[i / 64] |= static_cast<std::uint64_t>(meets) << (i % 64);
        }
    }
    for (std::size_t w = 0; w < g.chosen.size(); ++w) {
        for (std::uint64_t bits = g.chosen[w]; bits != 0; bits &= bits - 1) {
            found.push_back(static_cast<int>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))) + 1);
        }
    }
    return true;
}
