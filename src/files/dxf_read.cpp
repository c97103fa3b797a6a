// The DXF reader: group codes and values read as a stream, sections, the layer table, blocks
// and the entities the stores can hold, placed into drawing units with y turned downwards.
#include "files/dxf_read.h"

#include <array>
#include <charconv>
#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "files/dxf_parts.h"
#include "numbers.h"
#include "platform/number_chars.h"
#include "text/text.h"

namespace {

// A kind's name as the message shows it: at most 40 characters, each outside the printable
// ones (a control character, a byte of another code page) as '?', so that no name in a file
// writes to the terminal what it will.
std::string ShownKind(const std::string& type)
{
    std::string kind = type.substr(0, 40);
    for (char& c : kind) {
        c = c > ' ' && c < 0x7F ? c : '?';
    }
    return kind;
}

constexpr double Pi = 3.14159265358979323846;
constexpr int DefaultIndex = 7;  // white on a dark screen
constexpr int LastLayer = 99;
constexpr int DeepestInsert = 8;
// Inserts of blocks that insert others multiply; a file may ask for no more entities
// placed from blocks than this in all.
constexpr long MostPlaced = 1000000;
constexpr long PlacedBetweenAsks = 256;
// The bounds of what is held in memory: one value, one entity with its vertices, all blocks.
constexpr size_t LongestValue = 64u << 10;
constexpr size_t LargestEntity = 16u << 20;
constexpr size_t LargestBlocks = 32u << 20;
constexpr size_t ChunkBytes = 256u << 10;
constexpr size_t MostLayerNames = 10000;
constexpr size_t MostKinds = 40;
// The points of fill outlines given in one read, in all, each fill counting as a few points
// more for what holds it: beyond them fills are counted.
constexpr size_t MostFillPoints = 1u << 20;
constexpr size_t FillCost = 8;
// The font's measures: a capital is 7.5 text sizes high; a text of n characters has its
// ink 7.6 n - 1.6 text sizes long (times the width factor); descenders reach 2.5 below.
constexpr double CapitalUnits = 7.5;
constexpr double DescenderUnits = 2.5;
constexpr double MTextSpacing = 5.0 / 3.0;
// Other programs' fonts set characters 0.7 to 0.8 text heights apart, where the vector
// font's cell is 7.6 / 7.5 of one: imported text is drawn this much narrower, so that it
// covers about the length it has in the file's own drawing.
constexpr double ImportedNarrowing = 0.72;
// How far an MTEXT line may run past its box before it wraps: the box is often the line's
// own length in the file's font, whose blanks and narrow letters take less than a cell.
constexpr double WrapSlack = 1.2;

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

double Number(std::string_view value)
{
    value = Trim(value);
    if (!value.empty() && value.front() == '+') {
        value.remove_prefix(1);
    }
    double v = 0.0;
    const auto [ptr, ec] = ReadNumber(value.data(), value.data() + value.size(), v);
    if (ec != std::errc()) {
        return 0.0;
    }
    (void)ptr;
    return v;
}

long Integer(std::string_view value)
{
    const double v = Number(value);
    return std::isfinite(v) && std::fabs(v) < 1e15 ? static_cast<long>(v) : 0;
}

// The lines of the input, each at most LongestValue long (the rest of a longer line is
// skipped and the line marked), read a chunk at a time; the sink is asked after each chunk.
class LineReader {
public:
    LineReader(DxfInput& in, DxfSink& sink) : in_(in), sink_(sink), buffer_(ChunkBytes) {}

    // False at the end of the input or when the sink stopped the read.
    bool Next(std::string& line, bool& overlong)
    {
        line.clear();
        overlong = false;
        bool any = false;
        while (true) {
            if (at_ == size_ && !Fill()) {
                return any;
            }
            any = true;
            const char* start = buffer_.data() + at_;
            const char* end = static_cast<const char*>(std::memchr(start, '\n', size_ - at_));
            const size_t n = end == nullptr ? size_ - at_ : static_cast<size_t>(end - start);
            const size_t room = LongestValue - std::min(LongestValue, line.size());
            line.append(start, std::min(n, room));
            overlong = overlong || n > room;
            at_ += n;
            if (end != nullptr) {
                at_ += 1;
                return true;
            }
        }
    }
    bool Stopped() const { return stopped_; }
    // Whether the start of the input holds the NUL of the binary form's sentinel.
    bool LooksBinary()
    {
        if (at_ == size_) {
            Fill();
        }
        return std::memchr(buffer_.data(), '\0', std::min<size_t>(size_, 32)) != nullptr;
    }

private:
    bool Fill()
    {
        if (stopped_ || ended_) {
            return false;
        }
        if (chunks_++ > 0 && !sink_.KeepReading()) {
            stopped_ = true;
            return false;
        }
        size_ = in_.Read(buffer_.data(), buffer_.size());
        at_ = 0;
        ended_ = size_ == 0;
        return size_ > 0;
    }

    DxfInput& in_;
    DxfSink& sink_;
    std::vector<char> buffer_;
    size_t at_ = 0, size_ = 0;
    long chunks_ = 0;
    bool stopped_ = false, ended_ = false;
};

// The code / value pairs of the input, one at a time. A code that is no number or a value
// missing makes the input damaged; reading ends at the end-of-file group.
class GroupReader {
public:
    GroupReader(DxfInput& in, DxfSink& sink, long& skipped) : lines_(in, sink), skipped_(skipped) {}

    bool Next()
    {
        if (ended_ || damaged_) {
            return false;
        }
        bool overlong = false;
        if (!lines_.Next(codeLine_, overlong)) {
            damaged_ = !lines_.Stopped();
            return false;
        }
        const std::string_view trimmed = Trim(codeLine_);
        int read = 0;
        const auto [ptr, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), read);
        if (trimmed.empty() || overlong || ec != std::errc() || ptr != trimmed.data() + trimmed.size()) {
            damaged_ = true;
            return false;
        }
        if (!lines_.Next(value, overlong)) {
            damaged_ = !lines_.Stopped();
            return false;
        }
        if (overlong) {
            value.clear();
            skipped_ += 1;
        }
        if (!value.empty() && value.back() == '\r') {
            value.pop_back();
        }
        code = read;
        if (code == 0 && Trim(value) == "EOF") {
            ended_ = true;
        }
        return true;
    }
    bool EndOfFile() const { return ended_; }
    bool Damaged() const { return damaged_; }
    bool Stopped() const { return lines_.Stopped(); }
    bool LooksBinary() { return lines_.LooksBinary(); }

    int code = 0;
    std::string value;

private:
    LineReader lines_;
    long& skipped_;
    std::string codeLine_;
    bool ended_ = false, damaged_ = false;
};

// One entity: its type and its groups up to the next code 0, the values back to back; an
// old-style polyline also holds its vertices.
struct Entity {
    struct At {
        int code;
        std::uint32_t from, size;
    };
    std::string type;
    std::string values;
    std::vector<At> groups;
    std::vector<Entity> vertices;

    size_t Bytes() const
    {
        size_t n = sizeof(Entity) + values.size() + groups.size() * sizeof(At);
        for (const Entity& v : vertices) {
            n += v.Bytes();
        }
        return n;
    }
    std::string_view Value(size_t i) const { return std::string_view(values).substr(groups[i].from, groups[i].size); }
    std::optional<std::string_view> Text(int code) const
    {
        for (size_t i = 0; i < groups.size(); ++i) {
            if (groups[i].code == code) {
                return Value(i);
            }
        }
        return std::nullopt;
    }
    double Real(int code, double fallback = 0.0) const
    {
        const auto v = Text(code);
        return v ? Number(*v) : fallback;
    }
    long Int(int code, long fallback = 0) const
    {
        const auto v = Text(code);
        return v ? Integer(*v) : fallback;
    }
    bool Has(int code) const { return Text(code).has_value(); }
};

struct LayerInfo {
    int number = 1;
    bool hidden = false;
    int colour = 15;  // a screen colour
    bool dashed = false;
};

struct Block {
    double baseX = 0, baseY = 0;
    std::vector<Entity> entities;
};

// "N" or "N-HIDDEN" with N in 1..99 (0 for the hidden form "0"), as the DXF writer names layers.
std::optional<int> NumberedLayer(const std::string& name, bool& hiddenByName)
{
    std::string digits = name;
    hiddenByName = false;
    const std::string suffix = "-HIDDEN";
    if (digits.size() > suffix.size() && digits.compare(digits.size() - suffix.size(), suffix.size(), suffix) == 0) {
        digits.resize(digits.size() - suffix.size());
        hiddenByName = true;
    }
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int n = std::stoi(digits);
    if (n > LastLayer || (digits.size() == 2 && digits[0] == '0')) {
        return std::nullopt;
    }
    return n;
}

bool DashedType(const std::string& type)
{
    return !type.empty() && type != "CONTINUOUS" && type != "BYLAYER" && type != "BYBLOCK";
}

// The screen colour of an entity's or layer's colour groups: the true colour (420) where
// there is one, else the index (62), 0 and 256 left to the caller.
std::optional<int> ScreenColourOf(const Entity& e)
{
    if (e.Has(420)) {
        return ScreenColourOfRgb(e.Int(420));
    }
    return std::nullopt;
}

// x' = a x + b y + tx, y' = c x + d y + ty, in the file's own coordinates (y upwards).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    DxfPoint Apply(double x, double y) const { return {a * x + b * y + tx, c * x + d * y + ty}; }
    double Det() const { return a * d - b * c; }
    double Scale() const { return std::sqrt(std::fabs(Det())); }
    // this after `inner`.
    Affine Then(const Affine& inner) const
    {
        return {a * inner.a + b * inner.c, a * inner.b + b * inner.d, c * inner.a + d * inner.c,
                c * inner.b + d * inner.d, a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
    }
    // The direction of an angle (degrees) after the mapping, in degrees.
    double Angle(double degrees) const
    {
        const double r = degrees * Pi / 180.0;
        const double x = a * std::cos(r) + b * std::sin(r);
        const double y = c * std::cos(r) + d * std::sin(r);
        return std::atan2(y, x) * 180.0 / Pi;
    }
    // The length a unit step in the direction of an angle (degrees) takes.
    double Stretch(double degrees) const
    {
        const double r = degrees * Pi / 180.0;
        return std::hypot(a * std::cos(r) + b * std::sin(r), c * std::cos(r) + d * std::sin(r));
    }
};

struct Reader {
    DxfSink& sink;
    DxfReport report;
    std::map<std::string, LayerInfo> layers;
    LayerInfo sharedLayer{LastLayer, false, 15, false};
    std::array<bool, LastLayer + 1> taken{};
    std::map<std::string, Block> blocks;
    size_t blockBytes = 0;
    long placed = 0;   // entities placed from blocks
    long handled = 0;  // entities placed in all
    bool stopped = false;
    double dimensionTextHeight = 2.5;
    // While the outline of a fill is placed, the points its segments and arcs join go to
    // `piece`, one edge at a time, and from there into the last of `fillLoops`.
    bool capturing = false;
    bool fillTooLarge = false;
    std::vector<DxfPoint> piece;
    std::vector<std::vector<DxfPoint>> fillLoops;
    size_t piecesInLoop = 0;
    size_t fillPoints = 0;

    explicit Reader(DxfSink& s) : sink(s) {}

    void ReadLayerEntry(const Entity& e)
    {
        const auto name = e.Text(2);
        if (!name || layers.size() >= MostLayerNames) {
            return;
        }
        LayerInfo info;
        const long colour = e.Int(62, DefaultIndex);
        info.colour = ScreenColourOfIndex(colour == 0 ? DefaultIndex : static_cast<int>(std::min(std::labs(colour), 1000L)));
        if (const auto rgb = ScreenColourOf(e)) {
            info.colour = *rgb;
        }
        info.hidden = colour < 0 || (e.Int(70) & 1) != 0;
        if (const auto type = e.Text(6)) {
            info.dashed = DashedType(UpperCase(Trim(*type)));
        }
        bool hiddenByName = false;
        const std::string key = UpperCase(Trim(*name));
        if (const auto n = NumberedLayer(key, hiddenByName)) {
            info.hidden = info.hidden || hiddenByName;
            info.number = *n;
            if (*n == 0 && !info.hidden) {
                info.number = -1;  // the default layer of other programs: numbered below
            } else {
                taken[static_cast<size_t>(*n)] = true;
            }
        } else {
            info.number = -1;
        }
        layers[key] = info;
    }

    // Names without a number of their own take the free numbers from 2 upwards, in the
    // order of the table; the default layer "0" of other programs becomes layer 1.
    void NumberLayers(const std::vector<std::string>& order)
    {
        int next = 2;
        for (const std::string& name : order) {
            LayerInfo& info = layers[name];
            if (info.number >= 0) {
                continue;
            }
            if (name == "0" && !taken[1]) {
                info.number = 1;
                taken[1] = true;
                continue;
            }
            while (next < LastLayer && taken[static_cast<size_t>(next)]) {
                ++next;
            }
            info.number = next;
            taken[static_cast<size_t>(next)] = true;
        }
    }

    // A layer an entity names that the table lacks is numbered when it is first met.
    const LayerInfo& LayerOf(std::string_view rawName)
    {
        const std::string name = UpperCase(Trim(rawName));
        auto found = layers.find(name);
        if (found != layers.end()) {
            return found->second;
        }
        if (layers.size() >= MostLayerNames) {
            return sharedLayer;  // beyond the names a file may bring: the last layer
        }
        LayerInfo info;
        bool hiddenByName = false;
        if (const auto n = NumberedLayer(name, hiddenByName); n && *n > 0) {
            info.number = *n;
            info.hidden = hiddenByName;
        } else {
            int next = name == "0" ? 1 : 2;
            while (next < LastLayer && taken[static_cast<size_t>(next)]) {
                ++next;
            }
            info.number = next;
        }
        taken[static_cast<size_t>(info.number)] = true;
        return layers[name] = info;
    }

    // ---- reading the stream -------------------------------------------------------------

    // The entity at the current code 0 and the groups that follow it, within LargestEntity.
    Entity ReadEntity(GroupReader& g, size_t& budget)
    {
        Entity e;
        e.type = UpperCase(Trim(g.value));
        budget = budget > sizeof(Entity) ? budget - sizeof(Entity) : 0;
        while (g.Next() && g.code != 0) {
            const size_t cost = g.value.size() + sizeof(Entity::At);
            if (cost > budget) {
                report.skipped += 1;
                continue;
            }
            budget -= cost;
            e.groups.push_back({g.code, static_cast<std::uint32_t>(e.values.size()),
                                static_cast<std::uint32_t>(g.value.size())});
            e.values += g.value;
        }
        if (e.type == "POLYLINE") {
            while (!g.EndOfFile() && g.code == 0 && UpperCase(Trim(g.value)) == "VERTEX") {
                e.vertices.push_back(ReadEntity(g, budget));
            }
            if (!g.EndOfFile() && g.code == 0 && UpperCase(Trim(g.value)) == "SEQEND") {
                ReadEntity(g, budget);
            }
        }
        return e;
    }

    bool AtZero(const GroupReader& g, std::string_view name) const
    {
        return g.code == 0 && UpperCase(Trim(g.value)) == name;
    }

    // Moves on to the next code 0 (or the end).
    static bool SkipToZero(GroupReader& g)
    {
        while (g.code != 0) {
            if (!g.Next()) {
                return false;
            }
        }
        return true;
    }

    void ReadHeader(GroupReader& g)
    {
        std::string variable;
        while (g.Next()) {
            if (g.code == 0) {
                return;
            }
            if (g.code == 9) {
                variable = UpperCase(Trim(g.value));
            } else if (variable == "$DIMTXT" && g.code == 40) {
                const double h = Number(g.value);
                if (h > 0 && FitsDrawing(h)) {
                    dimensionTextHeight = h;
                }
            }
        }
    }

    void ReadTables(GroupReader& g)
    {
        std::vector<std::string> order;
        g.Next();
        while (!g.EndOfFile() && !g.Damaged() && !g.Stopped()) {
            if (!SkipToZero(g) || AtZero(g, "ENDSEC")) {
                break;
            }
            size_t budget = LargestEntity;
            const Entity e = ReadEntity(g, budget);
            if (e.type == "LAYER") {
                ReadLayerEntry(e);
                if (const auto name = e.Text(2); name && layers.count(UpperCase(Trim(*name))) != 0 &&
                                                 order.size() < MostLayerNames) {
                    order.push_back(UpperCase(Trim(*name)));
                }
            }
        }
        NumberLayers(order);
    }

    void ReadBlocks(GroupReader& g)
    {
        g.Next();
        while (!g.EndOfFile() && !g.Damaged() && !g.Stopped()) {
            if (!SkipToZero(g) || AtZero(g, "ENDSEC")) {
                break;
            }
            if (!AtZero(g, "BLOCK")) {
                g.Next();
                continue;
            }
            size_t budget = LargestEntity;
            const Entity head = ReadEntity(g, budget);
            Block block;
            block.baseX = head.Real(10);
            block.baseY = head.Real(20);
            while (!g.EndOfFile() && g.code == 0 && !AtZero(g, "ENDBLK") && !AtZero(g, "ENDSEC")) {
                size_t room = LargestEntity;
                Entity e = ReadEntity(g, room);
                const size_t bytes = e.Bytes();
                if (blockBytes + bytes > LargestBlocks) {
                    report.skipped += 1;
                    continue;
                }
                blockBytes += bytes;
                block.entities.push_back(std::move(e));
            }
            if (AtZero(g, "ENDBLK")) {
                g.Next();  // the groups of ENDBLK itself
            }
            const auto name = head.Text(2);
            const size_t headBytes = sizeof(Block) + 2 * (name ? name->size() : 0) + 64;
            if (name && blockBytes + headBytes <= LargestBlocks) {
                blockBytes += headBytes;
                blocks[UpperCase(Trim(*name))] = std::move(block);
            } else if (name) {
                report.skipped += 1;
            }
        }
    }

    void ReadEntitiesSection(GroupReader& g)
    {
        g.Next();
        while (!g.EndOfFile() && !g.Damaged() && !g.Stopped() && !stopped) {
            if (!SkipToZero(g) || AtZero(g, "ENDSEC")) {
                break;
            }
            size_t budget = LargestEntity;
            const Entity e = ReadEntity(g, budget);
            Place(e, Placement{}, 0);
        }
    }

    void Read(GroupReader& g)
    {
        while (g.Next()) {
            if (!AtZero(g, "SECTION")) {
                continue;
            }
            if (!g.Next()) {
                break;
            }
            const std::string name = g.code == 2 ? UpperCase(Trim(g.value)) : "";
            if (name == "HEADER") {
                ReadHeader(g);
            } else if (name == "TABLES") {
                ReadTables(g);
            } else if (name == "BLOCKS") {
                ReadBlocks(g);
            } else if (name == "ENTITIES") {
                ReadEntitiesSection(g);
            }
            if (stopped) {
                return;
            }
            // Whatever else, up to this section's end.
            while (!g.EndOfFile() && !AtZero(g, "ENDSEC")) {
                if (!g.Next()) {
                    return;
                }
            }
        }
    }

    // ---- placing ------------------------------------------------------------------------

    // Where the contents of an insert go, and the attributes that "by block" entities take.
    struct Placement {
        Affine at;
        int colour = 15;
        bool dashed = false;
        const LayerInfo* layer = nullptr;
    };

    struct Style {
        int colour;
        bool dashed;
        int layer;
    };

    Style StyleOf(const Entity& e, const Placement& at)
    {
        const std::string layerName = UpperCase(Trim(e.Text(8).value_or("0")));
        const LayerInfo* layer = &LayerOf(layerName);
        if (at.layer != nullptr && layerName == "0") {
            layer = at.layer;  // entities of layer 0 inside a block take the insert's layer
        }
        const long index = e.Int(62, 256);
        int colour = layer->colour;
        if (const auto rgb = ScreenColourOf(e)) {
            colour = *rgb;
        } else if (index == 0) {
            colour = at.colour;
        } else if (index != 256) {
            colour = ScreenColourOfIndex(static_cast<int>(std::min(std::labs(index), 1000L)));
        }
        const std::string type = UpperCase(Trim(e.Text(6).value_or("BYLAYER")));
        bool dashed = DashedType(type);
        if (type == "BYLAYER") {
            dashed = layer->dashed;
        } else if (type == "BYBLOCK") {
            dashed = at.dashed;
        }
        const int number = layer->hidden ? -layer->number : layer->number;
        return {colour, dashed, number};
    }

    // The rule for values the stores keep: finite and within the drawing's limit.
    static bool Fits(std::initializer_list<double> values) { return AllFitDrawing(values); }

    // An entity's own plane seen from below (extrusion z negative): its x runs the other way.
    static Affine OwnPlane(const Entity& e, const Affine& at)
    {
        if (e.Real(230, 1.0) < 0.0) {
            return at.Then(Affine{-1, 0, 0, 1, 0, 0});
        }
        return at;
    }

    void AddSegment(const Affine& at, const Style& s, double x1, double y1, double x2, double y2)
    {
        const DxfPoint a = at.Apply(x1, y1), b = at.Apply(x2, y2);
        if (!Fits({a.x, a.y, b.x, b.y})) {
            return;
        }
        if (capturing) {
            Capture({static_cast<float>(a.x), static_cast<float>(-a.y)});
            Capture({static_cast<float>(b.x), static_cast<float>(-b.y)});
        }
        sink.Segment({static_cast<float>(a.x), static_cast<float>(-a.y), static_cast<float>(b.x),
                      static_cast<float>(-b.y), s.colour, s.dashed, s.layer});
    }

    void AddPoints(const Affine& at, const Style& s, const std::vector<DxfPoint>& points)
    {
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            AddSegment(at, s, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
        }
    }

    void AddArc(const Affine& at, const Style& s, double cx, double cy, double r, double start, double sweep)
    {
        const DxfPoint c = at.Apply(cx, cy);
        const double radius = r * at.Scale();
        double from = at.Angle(start);
        if (at.Det() < 0) {
            from = at.Angle(start + sweep);  // a mirrored arc runs the other way round
        }
        if (!Fits({c.x, c.y, radius, from, sweep}) || radius <= 0.0) {
            return;
        }
        while (from < 0) {
            from += 360.0;
        }
        const DxfArc arc{static_cast<float>(c.x), static_cast<float>(-c.y), static_cast<float>(radius),
                         static_cast<float>(std::fmod(from, 360.0)), static_cast<float>(sweep), s.colour, s.dashed,
                         s.layer};
        if (capturing) {
            CaptureArc(arc);
        }
        sink.Arc(arc);
    }

    // ---- the outlines of fills ----------------------------------------------------------

    void Capture(DxfPoint q)
    {
        if (!piece.empty() && piece.back().x == q.x && piece.back().y == q.y) {
            return;
        }
        if (fillPoints >= MostFillPoints) {
            fillTooLarge = true;
            return;
        }
        fillPoints += 1;
        piece.push_back(q);
    }

    // The chords of an arc as the stores take it: counter-clockwise on the screen, y down.
    void CaptureArc(const DxfArc& a)
    {
        for (const DxfPoint& q : ArcPoints(a.cx, a.cy, a.radius, a.startAngle, a.sweep)) {
            Capture({static_cast<float>(q.x), static_cast<float>(q.y)});
        }
    }

    static double Apart(DxfPoint a, DxfPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

    // The edge just placed joins the loop at whichever of its ends lies nearer the loop's
    // end: arcs and bulges run counter-clockwise whichever way round the loop goes. The
    // loop's first edge is turned once the second one shows which of its ends goes on.
    void EndPiece()
    {
        if (!capturing || piece.empty()) {
            piece.clear();
            return;
        }
        if (fillLoops.empty()) {
            fillLoops.emplace_back();
        }
        std::vector<DxfPoint>& loop = fillLoops.back();
        size_t from = 0;
        if (!loop.empty()) {
            if (piecesInLoop == 1) {
                const double keep = std::min(Apart(loop.back(), piece.front()), Apart(loop.back(), piece.back()));
                const double turn = std::min(Apart(loop.front(), piece.front()), Apart(loop.front(), piece.back()));
                if (turn < keep) {
                    std::reverse(loop.begin(), loop.end());
                }
            }
            if (Apart(loop.back(), piece.back()) < Apart(loop.back(), piece.front())) {
                std::reverse(piece.begin(), piece.end());
            }
            if (loop.back().x == piece.front().x && loop.back().y == piece.front().y) {
                from = 1;
            }
        }
        loop.insert(loop.end(), piece.begin() + static_cast<std::ptrdiff_t>(from), piece.end());
        piecesInLoop += 1;
        piece.clear();
    }

    void BeginFill()
    {
        capturing = true;
        fillTooLarge = false;
        fillLoops.clear();
        piece.clear();
    }
    void BeginLoop()
    {
        fillLoops.emplace_back();
        piecesInLoop = 0;
    }
    // The loops captured since BeginFill to the sink, with the pattern when there is one, or
    // counted when they grew too many.
    void EndFill(const Style& s, const std::string& kind, std::vector<DxfPatternLine> pattern = {})
    {
        EndPiece();
        capturing = false;
        size_t patternPoints = 0;
        for (const DxfPatternLine& line : pattern) {
            patternPoints += 3 + line.dashes.size();
        }
        if (fillPoints + patternPoints > MostFillPoints) {
            fillTooLarge = true;
        }
        if (fillTooLarge) {
            (pattern.empty() ? report.fillsLeftOut : report.patternsLeftOut)[kind] += 1;
            for (const std::vector<DxfPoint>& loop : fillLoops) {
                fillPoints -= loop.size();  // not kept: later fills may have their room
            }
        } else {
            size_t points = 0;
            for (std::vector<DxfPoint>& loop : fillLoops) {
                if (loop.size() > 1 && loop.back().x == loop.front().x && loop.back().y == loop.front().y) {
                    loop.pop_back();  // a loop closes by itself
                    fillPoints -= 1;
                }
                points += loop.size();
            }
            if (points >= 3) {
                fillPoints += FillCost + patternPoints;
                sink.Fill({std::move(fillLoops), s.colour, s.layer, kind, std::move(pattern)});
            } else {
                fillPoints -= points;
            }
        }
        fillLoops.clear();
    }

    // An arc from start to end degrees counter-clockwise.
    void AddArcBetween(const Affine& at, const Style& s, double cx, double cy, double r, double start, double end)
    {
        if (!Fits({start, end})) {
            return;
        }
        double sweep = std::fmod(end - start, 360.0);
        if (sweep <= 0.0) {
            sweep += 360.0;
        }
        AddArc(at, s, cx, cy, r, start, sweep);
    }

    void PlaceCircle(const Entity& e, const Affine& at, const Style& s)
    {
        const DxfPoint c = at.Apply(e.Real(10), e.Real(20));
        const double radius = e.Real(40) * at.Scale();
        if (!Fits({c.x, c.y, radius}) || radius <= 0.0) {
            return;
        }
        sink.Circle({static_cast<float>(c.x), static_cast<float>(-c.y), static_cast<float>(radius), s.layer});
    }

    // An elliptic arc from parameter t0 to t1 (radians, counter-clockwise in its plane):
    // major is the major axis from the centre, ratio the minor's share of it; the minor axis
    // lies a quarter turn on, the other way round when the plane is seen from below.
    void AddEllipse(const Affine& at, const Style& s, DxfPoint c, DxfPoint major, double ratio, double t0, double t1,
                    bool fromBelow)
    {
        if (!Fits({c.x, c.y, major.x, major.y, ratio, t0, t1}) || ratio <= 0.0 || ratio > 1e6 ||
            std::fabs(t0) > 1e6 || std::fabs(t1) > 1e6) {
            return;
        }
        DxfPoint minor{-major.y * ratio, major.x * ratio};
        if (fromBelow) {
            minor = {-minor.x, -minor.y};
        }
        double sweep = std::fmod(t1 - t0, 2 * Pi);
        if (sweep <= 1e-12) {
            sweep += 2 * Pi;
        }
        AddPoints(at, s, EllipsePoints(c, major, minor, t0, sweep));
    }

    void PlaceEllipse(const Entity& e, const Affine& at, const Style& s)
    {
        AddEllipse(at, s, {e.Real(10), e.Real(20)}, {e.Real(11), e.Real(21)}, e.Real(40, 1.0), e.Real(41, 0.0),
                   e.Real(42, 2 * Pi), e.Real(230, 1.0) < 0.0);
    }

    // One polyline segment; a bulge b turns it into an arc of 4 atan(b), counter-clockwise
    // from the first point when b is positive.
    void PlaceBulge(const Affine& at, const Style& s, double x1, double y1, double x2, double y2, double bulge)
    {
        if (!Fits({bulge}) || std::fabs(bulge) < 1e-9 || (x1 == x2 && y1 == y2)) {
            AddSegment(at, s, x1, y1, x2, y2);
            return;
        }
        if (bulge < 0) {
            std::swap(x1, x2);
            std::swap(y1, y2);
            bulge = -bulge;
        }
        const double theta = 4.0 * std::atan(bulge);
        const double dx = x2 - x1, dy = y2 - y1;
        const double chord = std::hypot(dx, dy);
        const double h = (chord / 2.0) / std::tan(theta / 2.0);
        const double cx = (x1 + x2) / 2.0 - h * dy / chord;
        const double cy = (y1 + y2) / 2.0 + h * dx / chord;
        const double radius = chord / (2.0 * std::sin(theta / 2.0));
        const double start = std::atan2(y1 - cy, x1 - cx) * 180.0 / Pi;
        AddArc(at, s, cx, cy, radius, start, theta * 180.0 / Pi);
    }

    struct Vertex {
        double x, y, bulge;
    };

    void PlaceVertices(const std::vector<Vertex>& v, bool closed, const Affine& at, const Style& s)
    {
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            PlaceBulge(at, s, v[i].x, v[i].y, v[i + 1].x, v[i + 1].y, v[i].bulge);
            EndPiece();
        }
        if (closed && v.size() >= 2) {
            PlaceBulge(at, s, v.back().x, v.back().y, v.front().x, v.front().y, v.back().bulge);
            EndPiece();
        }
    }

    // A light-weight polyline lists its points as repeated 10 / 20 groups, each with an
    // optional 42 (bulge) after it.
    void PlaceLightPolyline(const Entity& e, const Affine& at, const Style& s)
    {
        std::vector<Vertex> v;
        for (size_t i = 0; i < e.groups.size(); ++i) {
            const int code = e.groups[i].code;
            if (code == 10) {
                v.push_back({Number(e.Value(i)), 0.0, 0.0});
            } else if (code == 20 && !v.empty()) {
                v.back().y = Number(e.Value(i));
            } else if (code == 42 && !v.empty()) {
                v.back().bulge = Number(e.Value(i));
            }
        }
        PlaceVertices(v, (e.Int(70) & 1) != 0, at, s);
    }

    // Polyface meshes: vertices first (flag 64 with 128), then faces (128 alone) naming up to
    // four of them, 1-based, negative where the edge from that vertex is invisible.
    void PlacePolyface(const Entity& e, const Affine& at, const Style& s)
    {
        std::vector<DxfPoint> points;
        for (const Entity& vertex : e.vertices) {
            const long flags = vertex.Int(70);
            if ((flags & 64) != 0) {
                points.push_back({vertex.Real(10), vertex.Real(20)});
            } else if ((flags & 128) != 0) {
                long index[4] = {vertex.Int(71), vertex.Int(72), vertex.Int(73), vertex.Int(74)};
                int n = 0;
                while (n < 4 && index[n] != 0) {
                    ++n;
                }
                for (int k = 0; k < n; ++k) {
                    const long from = index[k], to = std::labs(index[(k + 1) % n]);
                    if (from <= 0 || from > static_cast<long>(points.size()) || to > static_cast<long>(points.size()) ||
                        n < 2) {
                        continue;
                    }
                    const DxfPoint& a = points[static_cast<size_t>(from - 1)];
                    const DxfPoint& b = points[static_cast<size_t>(to - 1)];
                    AddSegment(at, s, a.x, a.y, b.x, b.y);
                }
            }
        }
    }

    // A polygon mesh of M by N vertices, row after row; its rows and columns as lines.
    void PlaceMesh(const Entity& e, const Affine& at, const Style& s)
    {
        const long m = e.Int(71), n = e.Int(72);
        std::vector<DxfPoint> points;
        for (const Entity& vertex : e.vertices) {
            points.push_back({vertex.Real(10), vertex.Real(20)});
        }
        if (m < 1 || n < 1 || m > static_cast<long>(points.size()) || n > static_cast<long>(points.size()) ||
            m * n > static_cast<long>(points.size())) {
            std::vector<Vertex> v;
            for (const DxfPoint& q : points) {
                v.push_back({q.x, q.y, 0.0});
            }
            PlaceVertices(v, false, at, s);
            return;
        }
        const bool closedM = (e.Int(70) & 1) != 0, closedN = (e.Int(70) & 32) != 0;
        auto point = [&](long i, long j) { return points[static_cast<size_t>(i * n + j)]; };
        for (long i = 0; i < m; ++i) {
            for (long j = 0; j < n; ++j) {
                if (j + 1 < n || closedN) {
                    const DxfPoint a = point(i, j), b = point(i, (j + 1) % n);
                    AddSegment(at, s, a.x, a.y, b.x, b.y);
                }
                if (i + 1 < m || closedM) {
                    const DxfPoint a = point(i, j), b = point((i + 1) % m, j);
                    AddSegment(at, s, a.x, a.y, b.x, b.y);
                }
            }
        }
    }

    void PlacePolyline(const Entity& e, const Affine& world, const Style& s)
    {
        const long flags = e.Int(70);
        if ((flags & 64) != 0) {
            PlacePolyface(e, world, s);
            return;
        }
        if ((flags & 16) != 0) {
            PlaceMesh(e, world, s);
            return;
        }
        // A 3-D polyline has its points in the drawing's own coordinates, a 2-D one in its plane.
        const Affine at = (flags & 8) != 0 ? world : OwnPlane(e, world);
        std::vector<Vertex> v;
        for (const Entity& vertex : e.vertices) {
            if ((vertex.Int(70) & 16) != 0) {
                continue;  // a spline's frame point
            }
            v.push_back({vertex.Real(10), vertex.Real(20), (flags & 8) != 0 ? 0.0 : vertex.Real(42)});
        }
        PlaceVertices(v, (flags & 1) != 0, at, s);
    }

    void PlaceSpline(const Entity& e, const Affine& at, const Style& s)
    {
        std::vector<double> knots, weights;
        std::vector<DxfPoint> control, fit;
        for (size_t i = 0; i < e.groups.size(); ++i) {
            const int code = e.groups[i].code;
            const double v = Number(e.Value(i));
            if (code == 40) {
                knots.push_back(v);
            } else if (code == 41) {
                weights.push_back(v);
            } else if (code == 10) {
                control.push_back({v, 0});
            } else if (code == 20 && !control.empty()) {
                control.back().y = v;
            } else if (code == 11) {
                fit.push_back({v, 0});
            } else if (code == 21 && !fit.empty()) {
                fit.back().y = v;
            }
        }
        std::vector<DxfPoint> points = SplinePoints(static_cast<int>(e.Int(71, 3)), knots, control, weights);
        if (points.empty()) {
            points = CurveThrough(fit.empty() ? control : fit, (e.Int(70) & 1) != 0);
        }
        AddPoints(at, s, points);
    }

    // SOLID and TRACE: corners 1, 2, 4, 3 in order round the outline (a triangle repeats 3 as
    // 4), and the area inside it.
    void PlaceSolid(const Entity& e, const Affine& at, const Style& s)
    {
        const DxfPoint p[4] = {{e.Real(10), e.Real(20)},
                               {e.Real(11), e.Real(21)},
                               {e.Real(13, e.Real(12)), e.Real(23, e.Real(22))},
                               {e.Real(12), e.Real(22)}};
        BeginFill();
        BeginLoop();
        for (int k = 0; k < 4; ++k) {
            const DxfPoint& a = p[k];
            const DxfPoint& b = p[(k + 1) % 4];
            if (a.x != b.x || a.y != b.y) {
                AddSegment(at, s, a.x, a.y, b.x, b.y);
                EndPiece();
            }
        }
        EndFill(s, e.type);
    }

    // A 3-D face: corners 1 to 4 in order, the edges flagged in group 70 invisible.
    void PlaceFace(const Entity& e, const Affine& at, const Style& s)
    {
        const DxfPoint p[4] = {{e.Real(10), e.Real(20)},
                               {e.Real(11), e.Real(21)},
                               {e.Real(12), e.Real(22)},
                               {e.Real(13, e.Real(12)), e.Real(23, e.Real(22))}};
        const long hidden = e.Int(70);
        for (int k = 0; k < 4; ++k) {
            const DxfPoint& a = p[k];
            const DxfPoint& b = p[(k + 1) % 4];
            if ((hidden & (1 << k)) == 0 && (a.x != b.x || a.y != b.y)) {
                AddSegment(at, s, a.x, a.y, b.x, b.y);
            }
        }
    }

    // The boundary paths of a hatch as outlines: polyline paths with their bulges, and edge
    // paths of lines, arcs, elliptic arcs and splines. The groups are read in their order.
    // A hatch of solid fill (flag 70, or the pattern named SOLID) also fills its paths; one of
    // a pattern also holds the pattern's lines when it carries them.
    void PlaceHatch(const Entity& e, const Affine& world, const Style& s)
    {
        const bool solid = (e.Int(70) & 1) != 0 || UpperCase(Trim(e.Text(2).value_or(""))) == "SOLID";
        std::vector<DxfPatternLine> pattern;
        const bool patterned = !solid && PatternOf(e, OwnPlane(e, world), pattern);
        if (solid || patterned) {
            BeginFill();
        }
        PlaceHatchPaths(e, world, s);
        if (solid || patterned) {
            EndFill(s, e.type, std::move(pattern));
        } else {
            report.patternsLeftOut[e.type] += 1;
        }
    }

    // The lines of a hatch's pattern (after group 78: per line 53 angle, 43/44 base point,
    // 45/46 offset, 79 dash count and 49 dash lengths, in the hatch's own plane), in drawing
    // units, y downwards. False when it carries none, or values beyond the drawing's limit.
    static bool PatternOf(const Entity& e, const Affine& at, std::vector<DxfPatternLine>& pattern)
    {
        size_t i = 0;
        const size_t n = e.groups.size();
        while (i < n && e.groups[i].code != 78) {
            ++i;
        }
        auto is = [&](int code) { return i < n && e.groups[i].code == code; };
        auto take = [&](int code, double fallback = 0.0) {
            if (!is(code)) {
                return fallback;
            }
            return Number(e.Value(i++));
        };
        const double lines = take(78);
        for (double k = 0; k < lines && is(53); ++k) {
            const double angle = take(53) * Pi / 180.0;
            const double bx = take(43), by = take(44), ox = take(45), oy = take(46);
            const double count = take(79);
            std::vector<double> dashes;
            for (double d = 0; d < count && is(49); ++d) {
                dashes.push_back(take(49));
            }
            const DxfPoint base = at.Apply(bx, by);
            const DxfPoint along{at.a * std::cos(angle) + at.b * std::sin(angle),
                                 at.c * std::cos(angle) + at.d * std::sin(angle)};
            const DxfPoint offset{at.a * ox + at.b * oy, at.c * ox + at.d * oy};
            if (!Fits({base.x, base.y, along.x, along.y, offset.x, offset.y}) ||
                !std::all_of(dashes.begin(), dashes.end(), [](double d) { return FitsDrawing(d); })) {
                pattern.clear();
                return false;
            }
            pattern.push_back({{base.x, -base.y}, {along.x, -along.y}, {offset.x, -offset.y}, std::move(dashes)});
        }
        return !pattern.empty();
    }

    void PlaceHatchPaths(const Entity& e, const Affine& world, const Style& s)
    {
        const Affine at = OwnPlane(e, world);
        size_t i = 0;
        const size_t n = e.groups.size();
        while (i < n && e.groups[i].code != 91) {
            ++i;
        }
        if (i == n) {
            return;
        }
        auto is = [&](int code) { return i < n && e.groups[i].code == code; };
        auto take = [&](int code, double fallback = 0.0) {
            if (!is(code)) {
                return fallback;
            }
            return Number(e.Value(i++));
        };
        const long paths = static_cast<long>(take(91));
        for (long path = 0; path < paths && i < n; ++path) {
            while (i < n && !is(92)) {
                ++i;
            }
            const long flags = static_cast<long>(take(92));
            if (capturing) {
                BeginLoop();
            }
            if ((flags & 2) != 0) {
                const bool bulges = take(72) != 0.0;
                const bool closed = take(73) != 0.0;
                const long count = static_cast<long>(take(93));
                std::vector<Vertex> v;
                for (long k = 0; k < count && is(10); ++k) {
                    Vertex vertex{take(10), take(20), 0.0};
                    if (bulges || is(42)) {
                        vertex.bulge = take(42);
                    }
                    v.push_back(vertex);
                }
                PlaceVertices(v, closed || true, at, s);
            } else {
                const long edges = static_cast<long>(take(93));
                for (long k = 0; k < edges && is(72); ++k) {
                    PlaceHatchEdge(e, i, at, s);
                    EndPiece();
                }
            }
            if (is(97)) {
                const long sources = static_cast<long>(take(97));
                for (long k = 0; k < sources && is(330); ++k) {
                    ++i;
                }
            }
        }
    }

    void PlaceHatchEdge(const Entity& e, size_t& i, const Affine& at, const Style& s)
    {
        const size_t n = e.groups.size();
        auto is = [&](int code) { return i < n && e.groups[i].code == code; };
        auto take = [&](int code, double fallback = 0.0) {
            if (!is(code)) {
                return fallback;
            }
            return Number(e.Value(i++));
        };
        const long kind = static_cast<long>(take(72));
        if (kind == 1) {
            const double x1 = take(10), y1 = take(20), x2 = take(11), y2 = take(21);
            AddSegment(at, s, x1, y1, x2, y2);
        } else if (kind == 2 || kind == 3) {
            const DxfPoint c{take(10), take(20)};
            DxfPoint major{0, 0};
            if (kind == 3) {
                major = {take(11), take(21)};
            }
            const double r = take(40);
            double start = take(50), end = take(51);
            const bool counter = take(73, 1.0) != 0.0;
            // A clockwise edge keeps its angles mirrored.
            if (!counter) {
                const double s0 = start;
                start = 360.0 - end;
                end = 360.0 - s0;
            }
            const bool full = std::fabs(std::fabs(end - start) - 360.0) < 1e-9;
            if (kind == 2) {
                if (full) {
                    AddArc(at, s, c.x, c.y, r, 0.0, 360.0);
                } else {
                    AddArcBetween(at, s, c.x, c.y, r, start, end);
                }
            } else {
                const double t0 = start * Pi / 180.0;
                const double t1 = full ? t0 + 2 * Pi : end * Pi / 180.0;
                AddEllipse(at, s, c, major, r, t0, t1, false);
            }
        } else if (kind == 4) {
            const int degree = static_cast<int>(take(94, 3));
            take(73);
            take(74);
            const long knotCount = static_cast<long>(take(95));
            const long controlCount = static_cast<long>(take(96));
            std::vector<double> knots, weights;
            std::vector<DxfPoint> control, fit;
            for (long k = 0; k < knotCount && is(40); ++k) {
                knots.push_back(take(40));
            }
            for (long k = 0; k < controlCount && is(10); ++k) {
                control.push_back({take(10), take(20)});
                if (is(42)) {
                    weights.push_back(take(42));
                }
            }
            if (is(97)) {
                const long fitCount = static_cast<long>(take(97));
                for (long k = 0; k < fitCount && is(11); ++k) {
                    fit.push_back({take(11), take(21)});
                }
            }
            while (is(12) || is(22) || is(13) || is(23)) {
                ++i;
            }
            std::vector<DxfPoint> points = SplinePoints(degree, knots, control, weights);
            if (points.empty()) {
                points = CurveThrough(fit.empty() ? control : fit, false);
            }
            AddPoints(at, s, points);
        } else {
            ++i;
        }
    }

    // ---- text ---------------------------------------------------------------------------

    static double InkUnits(const std::string& text)
    {
        const int cells = FontCells(text);
        return cells == 0 ? 0.0 : CellPitch * static_cast<double>(cells) - (CellPitch - 6.0);
    }
    // The length of a text's ink in the file's units.
    static double TextLength(const std::string& text, double height, double width)
    {
        return InkUnits(text) * width * height / CapitalUnits;
    }

    // A text whose baseline starts at (x, y) of the entity's plane, running at `angle`
    // degrees. Seen mirrored, the text is drawn readable over the same place: from the far
    // end of its baseline, the other way along it.
    void AddText(const Affine& at, const Style& s, double x, double y, double height, double angle, double width,
                 std::string text)
    {
        if (text.empty() || !Fits({x, y, height, angle, width}) || height <= 0.0 || width <= 0.0) {
            return;
        }
        const double length = TextLength(text, height, width);
        const double r = angle * Pi / 180.0;
        double px = x, py = y, turned = at.Angle(angle);
        if (at.Det() < 0) {
            px += length * std::cos(r);
            py += length * std::sin(r);
            turned = at.Angle(angle + 180.0);
        }
        const DxfPoint p = at.Apply(px, py);
        const double up = at.Stretch(angle + 90.0), along = at.Stretch(angle);
        const double size = height * up;
        const double factor = up > 0 ? width * along / up : 0.0;
        if (!Fits({p.x, p.y, size, turned, factor}) || size <= 0.0 || factor <= 0.0) {
            return;
        }
        sink.Text({static_cast<float>(p.x), static_cast<float>(-p.y), static_cast<float>(size),
                   static_cast<float>(turned), static_cast<float>(factor), std::move(text), s.layer});
    }

    // TEXT and ATTRIB: justified by groups 72 (left, centre, right, aligned, middle, fit) and
    // 73 (74 for attributes: baseline, bottom, middle, top) about the second point.
    void PlaceText(const Entity& e, const Affine& world, const Style& s, int verticalCode)
    {
        const Affine at = OwnPlane(e, world);
        std::string text = DxfPlainText(e.Text(1).value_or(""));
        const long generation = e.Int(71);
        double height = e.Real(40), width = e.Real(41, 1.0), angle = e.Real(50);
        if (width <= 0.0) {
            width = 1.0;
        }
        width *= ImportedNarrowing;
        const long across = e.Int(72), down = e.Int(verticalCode);
        const double x1 = e.Real(10), y1 = e.Real(20);
        const double x2 = e.Real(11, x1), y2 = e.Real(21, y1);
        double x = x1, y = y1;
        if ((across == 3 || across == 5) && (x2 != x1 || y2 != y1) && !text.empty()) {
            angle = std::atan2(y2 - y1, x2 - x1) * 180.0 / Pi;
            const double span = std::hypot(x2 - x1, y2 - y1);
            if (across == 3) {
                height = span * CapitalUnits / (InkUnits(text) * width);
            } else if (height > 0.0) {
                width = span * CapitalUnits / (InkUnits(text) * height);
            }
        } else if (across != 0 || down != 0) {
            const double length = TextLength(text, height, width);
            double along = 0.0, up = 0.0;
            if (across == 1 || across == 3 || across == 5) {
                along = -length / 2.0;
            } else if (across == 2) {
                along = -length;
            } else if (across == 4) {
                along = -length / 2.0;
                up = -height / 2.0;
            }
            if (across != 4) {
                up = down == 1 ? height * DescenderUnits / CapitalUnits : down == 2 ? -height / 2.0 : down == 3 ? -height : 0.0;
            }
            const double r = angle * Pi / 180.0;
            x = x2 + along * std::cos(r) - up * std::sin(r);
            y = y2 + along * std::sin(r) + up * std::cos(r);
        }
        if ((generation & 2) != 0 || (generation & 4) != 0) {
            // Drawn backwards or upside down: kept readable over the same place.
            const double length = TextLength(text, height, width);
            const double r = angle * Pi / 180.0;
            if ((generation & 2) != 0) {
                x -= length * std::cos(r);
                y -= length * std::sin(r);
            }
            if ((generation & 4) != 0) {
                x += height * std::sin(r);
                y -= height * std::cos(r);
            }
        }
        AddText(at, s, x, y, height, angle, width, std::move(text));
    }

    // MTEXT: the chunks of code 3 then the last of code 1; paragraphs become lines below one
    // another, broken at blanks to the width of group 41, placed by the attachment (71).
    void PlaceMText(const Entity& e, const Affine& at, const Style& s)
    {
        std::string raw;
        for (size_t i = 0; i < e.groups.size(); ++i) {
            if (e.groups[i].code == 3) {
                raw += e.Value(i);
            }
        }
        raw += e.Text(1).value_or("");
        PlaceMTextLines(e, at, s, DxfMTextLines(raw), e.Real(10), e.Real(20), e.Int(71, 1));
    }

    void PlaceMTextLines(const Entity& e, const Affine& at, const Style& s, const std::vector<std::string>& paragraphs,
                         double x, double y, long attachment)
    {
        double angle = e.Real(50);
        if (e.Has(11)) {
            angle = std::atan2(e.Real(21), e.Real(11)) * 180.0 / Pi;
        }
        const double height = e.Real(40);
        const double boxWidth = e.Real(41);
        if (!Fits({height, boxWidth, angle}) || height <= 0.0) {
            return;
        }
        // The characters whose ink fits the box (with its slack) at the narrowed width.
        const double width = ImportedNarrowing;
        const double boxUnits = boxWidth * WrapSlack / (height * width) * CapitalUnits;
        const int most = boxWidth > 0.0 ? static_cast<int>(std::min(1e6, std::floor((boxUnits + CellPitch - 6.0) / CellPitch)))
                                        : 0;
        std::vector<std::string> lines;
        for (const std::string& paragraph : paragraphs) {
            for (std::string& line : most >= 1 ? WrapLine(paragraph, most) : std::vector<std::string>{paragraph}) {
                std::replace(line.begin(), line.end(), NonBreakingBlank, ' ');
                lines.push_back(std::move(line));
            }
        }
        const double spacing = height * MTextSpacing * (e.Real(44, 1.0) > 0.0 ? e.Real(44, 1.0) : 1.0);
        const double whole = height + spacing * static_cast<double>(lines.size() - 1);
        const long row = (attachment - 1) / 3, column = (attachment - 1) % 3;
        double top = 0.0;  // how far the first line's top lies above the insertion point
        if (attachment >= 1 && attachment <= 9) {
            top = row == 1 ? whole / 2.0 : row == 2 ? whole : 0.0;
        }
        const double r = angle * Pi / 180.0;
        const double downX = std::sin(r), downY = -std::cos(r);
        double offset = height - top;
        for (const std::string& line : lines) {
            const double length = TextLength(line, height, width);
            const double along = attachment >= 1 && attachment <= 9 ? (column == 1 ? -length / 2.0 : column == 2 ? -length : 0.0) : 0.0;
            AddText(at, s, x + downX * offset + along * std::cos(r), y + downY * offset + along * std::sin(r), height,
                    angle, width, line);
            offset += spacing;
        }
    }

    // ---- blocks -------------------------------------------------------------------------

    // The placement of a block's contents for an insert at (x, y) of its plane, scaled and
    // turned; cells of a grid are offset along the insert's own turned axes.
    struct InsertFrame {
        Placement styled;  // the insert's colour, line type and layer for "by block" contents
        Affine plane;
        double ia, ib, ic, id, cosR, sinR, x, y;
    };

    InsertFrame FrameOf(const Entity& e, const Placement& outer)
    {
        InsertFrame f{};
        const double sx = e.Real(41, 1.0), sy = e.Real(42, 1.0);
        const double r = e.Real(50) * Pi / 180.0;
        f.cosR = std::cos(r);
        f.sinR = std::sin(r);
        f.ia = f.cosR * sx;
        f.ib = -f.sinR * sy;
        f.ic = f.sinR * sx;
        f.id = f.cosR * sy;
        f.x = e.Real(10);
        f.y = e.Real(20);
        f.plane = OwnPlane(e, outer.at);
        const Style style = StyleOf(e, outer);
        f.styled.colour = style.colour;
        f.styled.dashed = style.dashed;
        const std::string layerName = UpperCase(Trim(e.Text(8).value_or("0")));
        f.styled.layer = outer.layer != nullptr && layerName == "0" ? outer.layer : &LayerOf(layerName);
        return f;
    }

    static Placement CellPlacement(const InsertFrame& f, const Block& block, double shiftX, double shiftY)
    {
        const double ox = f.x + f.cosR * shiftX - f.sinR * shiftY;
        const double oy = f.y + f.sinR * shiftX + f.cosR * shiftY;
        const Affine local{f.ia, f.ib, f.ic, f.id, ox - (f.ia * block.baseX + f.ib * block.baseY),
                           oy - (f.ic * block.baseX + f.id * block.baseY)};
        Placement inner = f.styled;
        inner.at = f.plane.Then(local);
        return inner;
    }

    const Block* BlockNamed(const Entity& e)
    {
        const auto name = e.Text(2);
        if (!name) {
            return nullptr;
        }
        const auto found = blocks.find(UpperCase(Trim(*name)));
        return found == blocks.end() ? nullptr : &found->second;
    }

    void PlaceBlock(const Block& block, const Placement& inner, int depth)
    {
        for (const Entity& child : block.entities) {
            if (stopped) {
                return;
            }
            Place(child, inner, depth + 1);
        }
    }

    // INSERT and MINSERT: the block's contents for each cell of the grid (one for INSERT).
    void PlaceInsert(const Entity& e, const Placement& at, int depth)
    {
        if (depth >= DeepestInsert) {
            report.skipped += 1;
            return;
        }
        const Block* block = BlockNamed(e);
        const double sx = e.Real(41, 1.0), sy = e.Real(42, 1.0), turn = e.Real(50);
        if (block == nullptr) {
            report.leftOut["INSERT"] += 1;
            return;
        }
        if (!Fits({sx, sy, turn})) {
            return;
        }
        const long columns = std::max(1L, e.Int(70, 1)), rows = std::max(1L, e.Int(71, 1));
        const double columnStep = e.Real(44), rowStep = e.Real(45);
        if (!Fits({columnStep, rowStep})) {
            return;
        }
        const InsertFrame frame = FrameOf(e, at);
        for (long row = 0; row < rows; ++row) {
            for (long column = 0; column < columns; ++column) {
                if (stopped || ++placed > MostPlaced) {
                    report.skipped += 1;
                    return;
                }
                PlaceBlock(*block, CellPlacement(frame, *block, column * columnStep, row * rowStep), depth);
            }
        }
    }

    // A dimension: its block as the drawing holds it, else its text at the text's middle.
    void PlaceDimension(const Entity& e, const Placement& at, const Style& s, int depth)
    {
        if (const Block* block = BlockNamed(e)) {
            if (depth >= DeepestInsert) {
                report.skipped += 1;
                return;
            }
            Placement inner;
            inner.at = at.at;
            inner.colour = s.colour;
            inner.dashed = s.dashed;
            const std::string layerName = UpperCase(Trim(e.Text(8).value_or("0")));
            inner.layer = at.layer != nullptr && layerName == "0" ? at.layer : &LayerOf(layerName);
            PlaceBlock(*block, inner, depth);
            return;
        }
        const double measured = e.Real(42);
        char digits[32] = "";
        if (Fits({measured})) {
            std::snprintf(digits, sizeof digits, "%.4g", measured);
        }
        std::string text(e.Text(1).value_or(""));
        if (text.empty()) {
            text = "<>";
        }
        const size_t mark = text.find("<>");
        if (mark != std::string::npos) {
            text.replace(mark, 2, digits);
        }
        const std::vector<std::string> lines = DxfMTextLines(text);
        Entity label;
        label.type = "MTEXT";
        auto put = [&](int code, double v) {
            char value[40];
            std::snprintf(value, sizeof value, "%.17g", v);
            label.groups.push_back({code, static_cast<std::uint32_t>(label.values.size()),
                                    static_cast<std::uint32_t>(std::strlen(value))});
            label.values += value;
        };
        put(40, dimensionTextHeight);
        put(50, e.Real(53));
        PlaceMTextLines(label, at.at, s, lines, e.Real(11), e.Real(21), 5);
    }

    // ---- one entity ---------------------------------------------------------------------

    // Kinds that hold no drawing of their own: not reported.
    static bool Silent(const std::string& type)
    {
        return type == "SEQEND" || type == "VERTEX" || type == "ATTDEF" || type == "VIEWPORT" || type == "ENDBLK" ||
               type == "BLOCK" || type.empty();
    }

    void Place(const Entity& e, const Placement& at, int depth)
    {
        if (stopped) {
            return;
        }
        // Only the contents of blocks multiply; the file's own entities come one at a time.
        if (depth > 0 && ++placed > MostPlaced) {
            report.skipped += 1;
            return;
        }
        if (++handled % PlacedBetweenAsks == 0 && !sink.KeepReading()) {
            stopped = true;
            return;
        }
        const Style s = StyleOf(e, at);
        const std::string& type = e.type;
        if (type == "LINE") {
            AddSegment(at.at, s, e.Real(10), e.Real(20), e.Real(11), e.Real(21));
        } else if (type == "POINT") {
            AddSegment(at.at, s, e.Real(10), e.Real(20), e.Real(10), e.Real(20));
        } else if (type == "CIRCLE") {
            PlaceCircle(e, OwnPlane(e, at.at), s);
        } else if (type == "ARC") {
            AddArcBetween(OwnPlane(e, at.at), s, e.Real(10), e.Real(20), e.Real(40), e.Real(50), e.Real(51));
        } else if (type == "ELLIPSE") {
            PlaceEllipse(e, at.at, s);
        } else if (type == "LWPOLYLINE") {
            PlaceLightPolyline(e, OwnPlane(e, at.at), s);
        } else if (type == "POLYLINE") {
            PlacePolyline(e, at.at, s);
        } else if (type == "SPLINE") {
            PlaceSpline(e, at.at, s);
        } else if (type == "SOLID" || type == "TRACE") {
            PlaceSolid(e, OwnPlane(e, at.at), s);
        } else if (type == "3DFACE") {
            PlaceFace(e, at.at, s);
        } else if (type == "HATCH") {
            PlaceHatch(e, at.at, s);
        } else if (type == "TEXT") {
            PlaceText(e, at.at, s, 73);
        } else if (type == "ATTRIB") {
            if ((e.Int(70) & 1) == 0) {
                PlaceText(e, at.at, s, 74);
            }
        } else if (type == "MTEXT") {
            PlaceMText(e, at.at, s);
        } else if (type == "INSERT") {
            PlaceInsert(e, at, depth);
        } else if (type == "DIMENSION") {
            PlaceDimension(e, at, s, depth);
        } else if (!Silent(type)) {
            const std::string kind = ShownKind(type);
            if (report.leftOut.size() < MostKinds || report.leftOut.count(kind) != 0) {
                report.leftOut[kind] += 1;
            } else {
                report.leftOut["OTHER"] += 1;
            }
        }
    }
};

// The first pass: whether the file is whole (every code a number, every value there, an
// end-of-file group), without keeping anything.
DxfStatus Check(DxfInput& in, DxfSink& sink)
{
    long skipped = 0;
    GroupReader g(in, sink, skipped);
    if (g.LooksBinary()) {
        return DxfStatus::Binary;
    }
    while (g.Next()) {
    }
    if (g.Stopped()) {
        return DxfStatus::Stopped;
    }
    return g.EndOfFile() ? DxfStatus::Read : DxfStatus::Damaged;
}

class Collect : public DxfSink {
public:
    explicit Collect(DxfContent& out) : out_(out) {}
    void Segment(const DxfSegment& s) override { out_.segments.push_back(s); }
    void Circle(const DxfRound& c) override { out_.circles.push_back(c); }
    void Arc(const DxfArc& a) override { out_.arcs.push_back(a); }
    void Text(const DxfText& t) override { out_.texts.push_back(t); }
    void Fill(const DxfFill& f) override { out_.fills.push_back(f); }

private:
    DxfContent& out_;
};

struct Rgb {
    int r, g, b;
};

// The screen's 16 colours.
const Rgb Screen[16] = {{0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
                        {170, 0, 0},   {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
                        {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
                        {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};

// The indices the DXF writer gives the 16 screen colours, read back to the same colours.
const int WrittenIndex[16] = {250, 172, 92, 132, 12, 212, 32, 253, 251, 171, 91, 131, 11, 211, 51, 7};

// The DXF index colour: 1..9 fixed, 10..249 by hue in steps of 15 degrees with five
// brightnesses in full and half saturation, 250..255 greys.
Rgb IndexColour(int index)
{
    static const Rgb Fixed[10] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0}, {0, 255, 0},     {0, 255, 255},
                                  {0, 0, 255},   {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    if (index >= 1 && index <= 9) {
        return Fixed[index];
    }
    if (index >= 250 && index <= 255) {
        const int grey = 51 + (index - 250) * 204 / 5;
        return {grey, grey, grey};
    }
    const double hue = (index / 10 - 1) * 15.0;
    const int step = index % 10;
    static const double Value[5] = {1.0, 0.65, 0.5, 0.3, 0.15};
    const double v = Value[step / 2];
    const double saturation = step % 2 == 0 ? 1.0 : 0.5;
    const double h = hue / 60.0;
    const double f = h - std::floor(h);
    const double p = v * (1 - saturation), q = v * (1 - saturation * f), t = v * (1 - saturation * (1 - f));
    double r = v, g = t, b = p;
    switch (static_cast<int>(h) % 6) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
    return {static_cast<int>(r * 255), static_cast<int>(g * 255), static_cast<int>(b * 255)};
}

int NearestScreenColour(const Rgb& want)
{
    int best = 15;
    long bestDistance = -1;
    for (int colour = 1; colour < 16; ++colour) {
        const long dr = want.r - Screen[colour].r, dg = want.g - Screen[colour].g, db = want.b - Screen[colour].b;
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = colour;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

int ScreenColourOfIndex(int index)
{
    for (int colour = 1; colour < 16; ++colour) {
        if (WrittenIndex[colour] == index) {
            return colour;
        }
    }
    if (index < 1 || index > 255) {
        return 15;
    }
    return NearestScreenColour(IndexColour(index));
}

int ScreenColourOfRgb(long rgb)
{
    rgb &= 0xFFFFFF;
    return NearestScreenColour({static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                                static_cast<int>(rgb & 0xFF)});
}

DxfReport ReadDxf(DxfInput& in, DxfSink& sink)
{
    DxfReport report;
    report.status = Check(in, sink);
    if (report.status != DxfStatus::Read) {
        return report;
    }
    if (!in.Rewind()) {
        report.status = DxfStatus::Damaged;
        return report;
    }
    sink.Begin();
    Reader reader(sink);
    GroupReader g(in, sink, reader.report.skipped);
    reader.Read(g);
    reader.report.status = g.Stopped() || reader.stopped ? DxfStatus::Stopped : DxfStatus::Read;
    return reader.report;
}

DxfContent ReadDxfText(std::string_view text)
{
    DxfContent content;
    DxfMemoryInput in(text);
    Collect sink(content);
    content.report = ReadDxf(in, sink);
    content.status = content.report.status;
    return content;
}

std::string LeftOutText(const std::map<std::string, long>& leftOut, const std::map<std::string, long>& fillsLeftOut,
                        const std::map<std::string, long>& patternsLeftOut)
{
    std::string text;
    for (const auto& [kind, count] : leftOut) {
        text += (text.empty() ? "Left out: " : ", ") + std::to_string(count) + " " + kind;
    }
    for (const auto& [kind, count] : fillsLeftOut) {
        text += (text.empty() ? "Left out: " : ", ") + ("fill of " + std::to_string(count)) + " " + kind;
    }
    for (const auto& [kind, count] : patternsLeftOut) {
        text += (text.empty() ? "Left out: " : ", ") + ("pattern of " + std::to_string(count)) + " " + kind;
    }
    return text;
}

std::size_t DxfMemoryInput::Read(char* to, std::size_t most)
{
    const std::size_t n = text_.copy(to, most, at_);
    at_ += n;
    return n;
}
