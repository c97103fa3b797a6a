// Areas of DXF fills as horizontal lines: each edge's crossings of the rows, sorted, paired
// off by the even-odd rule; the lines of fill patterns as such rows of the area turned so that
// a family of lines runs level.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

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

namespace {

bool Finite(DxfPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

double Dot(DxfPoint a, DxfPoint b)
{
    return a.x * b.x + a.y * b.y;
}

// The dashes of one family's line over [from, to] along it, its pattern starting at `phase`
// and repeating every `period`; false when they are more than `room`.
bool DashesOver(double from, double to, double phase, double period, const std::vector<double>& dashes, long room,
                std::vector<std::pair<double, double>>& out)
{
    if (dashes.empty() || !(period > 0.0)) {
        out.emplace_back(from, to);
        return static_cast<long>(out.size()) <= room;
    }
    if (std::none_of(dashes.begin(), dashes.end(), [](double d) { return d >= 0.0; })) {
        return true;  // gaps only
    }
    // Every repeat inside the span gives a piece at least, so that the count of pieces bounds
    // the steps; a span of more repeats than can be counted is beyond any room.
    const double repeats = std::floor((to - from) / period) + 2.0;
    if (repeats > static_cast<double>(room) + 2.0) {
        return false;
    }
    const double first = phase + std::floor((from - phase) / period) * period;
    for (double n = 0; n < repeats; ++n) {
        double at = first + n * period;
        for (double d : dashes) {
            const double length = std::fabs(d);
            if (d > 0.0) {
                const double low = std::max(at, from), high = std::min(at + length, to);
                if (high > low) {
                    out.emplace_back(low, high);
                }
            } else if (d == 0.0 && at >= from && at <= to) {
                out.emplace_back(at, at);
            }
            at += length;
        }
        if (static_cast<long>(out.size()) > room) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool PatternPieces(const std::vector<std::vector<DxfPoint>>& loops, const std::vector<DxfPatternLine>& families,
                   long most, std::vector<DxfPatternPiece>& out)
{
    out.clear();
    std::vector<std::vector<DxfPoint>> turned(loops.size());
    std::vector<DxfFillLine> rows;
    std::vector<std::pair<double, double>> dashes;
    for (const DxfPatternLine& family : families) {
        const double unit = std::hypot(family.along.x, family.along.y);
        if (!Finite(family.base) || !Finite(family.offset) || !(unit > 0.0) || !std::isfinite(unit)) {
            out.clear();
            return false;
        }
        // The family turned level: s along its lines, t across them.
        const DxfPoint u{family.along.x / unit, family.along.y / unit};
        const DxfPoint n{-u.y, u.x};
        for (size_t i = 0; i < loops.size(); ++i) {
            turned[i].clear();
            for (const DxfPoint& p : loops[i]) {
                turned[i].push_back({Dot(p, u), Dot(p, n)});
            }
        }
        const double across = Dot(family.offset, n);
        const double pitch = std::fabs(across);
        const double baseT = Dot(family.base, n);
        const long room = most - static_cast<long>(out.size());
        if (!FillLines(turned, baseT - 0.5 * pitch, pitch, room, rows)) {
            out.clear();
            return false;
        }
        double period = 0.0;
        std::vector<double> lengths;
        for (double d : family.dashes) {
            lengths.push_back(d * unit);
            period += std::fabs(d * unit);
        }
        if (!std::isfinite(period)) {
            out.clear();
            return false;
        }
        const double baseS = Dot(family.base, u);
        const double shift = Dot(family.offset, u);
        for (const DxfFillLine& row : rows) {
            // The row's number k from its height baseT + k pitch; the offset may point
            // either way across the lines.
            const double j = std::nearbyint((row.y - baseT) / pitch);
            const double k = across > 0.0 ? j : -j;
            const double phase = period > 0.0 ? baseS + std::fmod(k * shift, period) : baseS;
            dashes.clear();
            if (!DashesOver(row.x1, row.x2, phase, period, lengths, most - static_cast<long>(out.size()), dashes)) {
                out.clear();
                return false;
            }
            for (const auto& [s1, s2] : dashes) {
                out.push_back({{s1 * u.x - row.y * u.y, s1 * u.y + row.y * u.x},
                               {s2 * u.x - row.y * u.y, s2 * u.y + row.y * u.x}});
            }
        }
    }
    return true;
}
