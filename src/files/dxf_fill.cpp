// Areas of DXF fills as horizontal lines: each edge's crossings of the rows, sorted, paired
// off by the even-odd rule.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "files/dxf_parts.h"

namespace {

// Rows further than this from the origin are not counted in whole numbers of a double.
constexpr double FarthestRow = 1e15;

struct Crossing {
    std::int64_t row;
    double x;
};

// The rows k whose height originY + (k + 1/2) pitch lies in [low, high): a vertex on a row
// counts for one of its edges only, so the crossings of a row always pair off.
void RowsOf(double low, double high, double originY, double pitch, double& first, double& last)
{
    first = std::ceil((low - originY) / pitch - 0.5);
    last = std::ceil((high - originY) / pitch - 0.5) - 1.0;
}

}  // namespace

bool FillLines(const std::vector<std::vector<DxfPoint>>& loops, double originY, double pitch, long most,
               std::vector<DxfFillLine>& out)
{
    out.clear();
    if (!(pitch > 0.0) || !std::isfinite(pitch) || !std::isfinite(originY) || most < 0) {
        return false;
    }
    // Counted first, so that a fill beyond its bound costs no more than a look at its edges:
    // every line takes two crossings.
    double crossings = 0.0;
    for (const std::vector<DxfPoint>& loop : loops) {
        for (size_t i = 0; i < loop.size(); ++i) {
            const DxfPoint& a = loop[i];
            const DxfPoint& b = loop[(i + 1) % loop.size()];
            if (!std::isfinite(a.y) || !std::isfinite(b.y) || !std::isfinite(a.x) || !std::isfinite(b.x)) {
                return false;
            }
            double first = 0, last = 0;
            RowsOf(std::min(a.y, b.y), std::max(a.y, b.y), originY, pitch, first, last);
            if (std::fabs(first) > FarthestRow || std::fabs(last) > FarthestRow) {
                return false;
            }
            crossings += std::max(0.0, last - first + 1.0);
        }
    }
    if (crossings > 2.0 * static_cast<double>(most)) {
        return false;
    }
    std::vector<Crossing> crossed;
    crossed.reserve(static_cast<size_t>(crossings));
    for (const std::vector<DxfPoint>& loop : loops) {
        for (size_t i = 0; i < loop.size(); ++i) {
            const DxfPoint& a = loop[i];
            const DxfPoint& b = loop[(i + 1) % loop.size()];
            if (a.y == b.y) {
                continue;
            }
            double first = 0, last = 0;
            RowsOf(std::min(a.y, b.y), std::max(a.y, b.y), originY, pitch, first, last);
            for (double k = first; k <= last; k += 1.0) {
                const double y = originY + (k + 0.5) * pitch;
                crossed.push_back({static_cast<std::int64_t>(k), a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y)});
            }
        }
    }
    std::sort(crossed.begin(), crossed.end(),
              [](const Crossing& l, const Crossing& r) { return l.row != r.row ? l.row < r.row : l.x < r.x; });
    // Within each row the crossings pair off, left to right.
    for (size_t i = 0; i < crossed.size();) {
        size_t end = i;
        while (end < crossed.size() && crossed[end].row == crossed[i].row) {
            ++end;
        }
        const double y = originY + (static_cast<double>(crossed[i].row) + 0.5) * pitch;
        for (size_t k = i; k + 1 < end; k += 2) {
            if (crossed[k + 1].x > crossed[k].x) {
                out.push_back({crossed[k].x, crossed[k + 1].x, y});
            }
        }
        i = end;
    }
    return true;
}
