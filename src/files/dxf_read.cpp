// The DXF reader: group codes and values, sections, the layer table, blocks and the
// entities the stores can hold, placed into drawing units with y turned downwards.
#include "files/dxf_read.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

#include "numbers.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int DefaultIndex = 7;  // white on a dark screen
constexpr int LastLayer = 99;
constexpr int DeepestInsert = 8;
// Inserts of blocks that insert others multiply; a file may ask for no more placed
// entities than this in all.
constexpr long MostPlaced = 1000000;

struct Group {
    int code;
    std::string_view value;
};

// A DXF value without its blanks: spaces and tabs, and a carriage return at the end.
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

// The binary form opens with a sentinel line that ends in a control character and a NUL.
bool LooksBinary(std::string_view text)
{
    return text.substr(0, 32).find('\0') != std::string_view::npos;
}

// Splits the text into code / value pairs; nothing when a code is no number or a value is
// missing. Reading stops at the end-of-file group.
std::optional<std::vector<Group>> SplitGroups(std::string_view text)
{
    std::vector<Group> groups;
    size_t at = 0;
    auto nextLine = [&](std::string_view& line) {
        if (at >= text.size()) {
            return false;
        }
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        line = text.substr(at, end - at);
        at = end + 1;
        return true;
    };
    std::string_view codeLine, valueLine;
    while (nextLine(codeLine)) {
        codeLine = Trim(codeLine);
        int code = 0;
        const auto [ptr, ec] = std::from_chars(codeLine.data(), codeLine.data() + codeLine.size(), code);
        if (codeLine.empty() || ec != std::errc() || ptr != codeLine.data() + codeLine.size()) {
            return std::nullopt;
        }
        if (!nextLine(valueLine)) {
            return std::nullopt;
        }
        if (!valueLine.empty() && valueLine.back() == '\r') {
            valueLine.remove_suffix(1);
        }
        groups.push_back({code, valueLine});
        if (code == 0 && Trim(valueLine) == "EOF") {
            return groups;
        }
    }
    return std::nullopt;  // no end-of-file group: a truncated file
}

double Number(std::string_view value)
{
    value = Trim(value);
    if (!value.empty() && value.front() == '+') {
        value.remove_prefix(1);
    }
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec != std::errc()) {
        return 0.0;
    }
    (void)ptr;
    return v;
}

int Integer(std::string_view value)
{
    const double v = Number(value);
    return std::isfinite(v) && std::fabs(v) < 1e9 ? static_cast<int>(v) : 0;
}

// One entity: its type and its groups up to the next code 0; an old-style polyline also
// holds its vertices.
struct Entity {
    std::string type;
    std::vector<Group> groups;
    std::vector<Entity> vertices;

    std::optional<std::string_view> Text(int code) const
    {
        for (const Group& g : groups) {
            if (g.code == code) {
                return g.value;
            }
        }
        return std::nullopt;
    }
    double Real(int code, double fallback = 0.0) const
    {
        const auto v = Text(code);
        return v ? Number(*v) : fallback;
    }
    int Int(int code, int fallback = 0) const
    {
        const auto v = Text(code);
        return v ? Integer(*v) : fallback;
    }
};

struct LayerInfo {
    int number = 1;
    bool hidden = false;
    int colour = DefaultIndex;
    std::string lineType = "CONTINUOUS";
};

struct Block {
    double baseX = 0, baseY = 0;
    std::vector<Entity> entities;
};

// A running read over the groups.
struct Cursor {
    const std::vector<Group>& g;
    size_t i = 0;

    bool AtEnd() const { return i >= g.size(); }
    bool IsZero(std::string_view value) const { return !AtEnd() && g[i].code == 0 && Trim(g[i].value) == value; }
};

// Reads the entity at a code 0 and the groups that follow it.
Entity ReadEntity(Cursor& c)
{
    Entity e;
    e.type = UpperCase(Trim(c.g[c.i].value));
    ++c.i;
    while (!c.AtEnd() && c.g[c.i].code != 0) {
        e.groups.push_back(c.g[c.i]);
        ++c.i;
    }
    if (e.type == "POLYLINE") {
        while (c.IsZero("VERTEX")) {
            e.vertices.push_back(ReadEntity(c));
        }
        if (c.IsZero("SEQEND")) {
            ReadEntity(c);
        }
    }
    return e;
}

// Entities up to the code 0 named `end` (ENDSEC or ENDBLK), which is consumed.
std::vector<Entity> ReadEntities(Cursor& c, std::string_view end)
{
    std::vector<Entity> entities;
    while (!c.AtEnd() && !c.IsZero(end) && !c.IsZero("EOF")) {
        if (c.g[c.i].code != 0) {
            ++c.i;
            continue;
        }
        entities.push_back(ReadEntity(c));
    }
    if (c.IsZero(end)) {
        ++c.i;
    }
    return entities;
}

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

struct Reader {
    DxfContent out;
    std::map<std::string, LayerInfo> layers;
    std::array<bool, LastLayer + 1> taken{};
    std::map<std::string, Block> blocks;
    long placed = 0;

    void ReadLayerEntry(const Entity& e)
    {
        const auto name = e.Text(2);
        if (!name) {
            return;
        }
        LayerInfo info;
        const int colour = e.Int(62, DefaultIndex);
        info.colour = colour == 0 ? DefaultIndex : std::abs(colour);
        info.hidden = colour < 0 || (e.Int(70) & 1) != 0;
        if (const auto type = e.Text(6)) {
            info.lineType = UpperCase(Trim(*type));
        }
        bool hiddenByName = false;
        const std::string key = UpperCase(Trim(*name));
        if (const auto n = NumberedLayer(key, hiddenByName)) {
            info.hidden = info.hidden || hiddenByName;
            info.number = *n;
            if (*n == 0 && !info.hidden) {
                info.number = -1;  // the default layer of other programs: numbered below
            } else {
                taken[*n] = true;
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
            while (next < LastLayer && taken[next]) {
                ++next;
            }
            info.number = next;
            taken[next] = true;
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
        LayerInfo info;
        bool hiddenByName = false;
        if (const auto n = NumberedLayer(name, hiddenByName); n && *n > 0) {
            info.number = *n;
            info.hidden = hiddenByName;
        } else {
            int next = name == "0" ? 1 : 2;
            while (next < LastLayer && taken[next]) {
                ++next;
            }
            info.number = next;
        }
        taken[info.number] = true;
        return layers[name] = info;
    }

    void ReadTables(Cursor& c)
    {
        std::vector<std::string> order;
        for (const Entity& e : ReadEntities(c, "ENDSEC")) {
            if (e.type == "LAYER") {
                ReadLayerEntry(e);
                if (const auto name = e.Text(2)) {
                    order.push_back(UpperCase(Trim(*name)));
                }
            }
        }
        NumberLayers(order);
    }

    void ReadBlocks(Cursor& c)
    {
        while (!c.AtEnd() && !c.IsZero("ENDSEC") && !c.IsZero("EOF")) {
            if (!c.IsZero("BLOCK")) {
                ++c.i;
                continue;
            }
            const Entity head = ReadEntity(c);
            Block block;
            block.baseX = head.Real(10);
            block.baseY = head.Real(20);
            block.entities = ReadEntities(c, "ENDBLK");
            while (!c.AtEnd() && c.g[c.i].code != 0) {
                ++c.i;  // the groups of ENDBLK itself
            }
            if (const auto name = head.Text(2)) {
                blocks[UpperCase(Trim(*name))] = std::move(block);
            }
        }
        if (c.IsZero("ENDSEC")) {
            ++c.i;
        }
    }

    void Read(const std::vector<Group>& groups)
    {
        Cursor c{groups};
        std::vector<Entity> entities;
        while (!c.AtEnd() && !c.IsZero("EOF")) {
            if (!c.IsZero("SECTION")) {
                ++c.i;
                continue;
            }
            ++c.i;
            const std::string name = !c.AtEnd() && c.g[c.i].code == 2 ? UpperCase(Trim(c.g[c.i].value)) : "";
            if (name == "TABLES") {
                ReadTables(c);
            } else if (name == "BLOCKS") {
                ReadBlocks(c);
            } else if (name == "ENTITIES") {
                auto read = ReadEntities(c, "ENDSEC");
                entities.insert(entities.end(), read.begin(), read.end());
            } else {
                ReadEntities(c, "ENDSEC");
            }
        }
        // Entities are placed only once every table and block is known.
        for (const Entity& e : entities) {
            Place(e, Placement{}, 0);
        }
    }

    // Where the contents of an insert go: x' = a x + b y + tx, y' = c x + d y + ty, in the
    // file's own coordinates (y upwards); the attributes that "by block" entities take.
    struct Placement {
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        int colour = DefaultIndex;
        std::string lineType = "CONTINUOUS";
        const LayerInfo* layer = nullptr;

        void Apply(double x, double y, double& ox, double& oy) const
        {
            ox = a * x + b * y + tx;
            oy = c * x + d * y + ty;
        }
        double Det() const { return a * d - b * c; }
        double Scale() const { return std::sqrt(std::fabs(Det())); }
        // The direction of an angle (degrees) after the placement, in degrees.
        double Angle(double degrees) const
        {
            const double r = degrees * Pi / 180.0;
            double x = 0, y = 0;
            x = a * std::cos(r) + b * std::sin(r);
            y = c * std::cos(r) + d * std::sin(r);
            return std::atan2(y, x) * 180.0 / Pi;
        }
    };

    struct Style {
        int colour;
        bool dashed;
        int layer;
    };

    Style StyleOf(const Entity& e, const Placement& at)
    {
        const LayerInfo* layer = &LayerOf(e.Text(8).value_or("0"));
        if (at.layer != nullptr && UpperCase(Trim(e.Text(8).value_or("0"))) == "0") {
            layer = at.layer;  // entities of layer 0 inside a block take the insert's layer
        }
        int colour = e.Int(62, 256);
        if (colour == 256) {
            colour = layer->colour;
        } else if (colour == 0) {
            colour = at.colour;
        }
        std::string type = UpperCase(Trim(e.Text(6).value_or("BYLAYER")));
        if (type == "BYLAYER") {
            type = layer->lineType;
        } else if (type == "BYBLOCK") {
            type = at.lineType;
        }
        const bool dashed = !type.empty() && type != "CONTINUOUS" && type != "BYLAYER" && type != "BYBLOCK";
        const int number = layer->hidden ? -layer->number : layer->number;
        return {ScreenColourOfIndex(std::abs(colour)), dashed, number};
    }

    // The one rule for values the stores keep: finite and within the drawing's limit.
    static bool Fits(std::initializer_list<double> values) { return AllFitDrawing(values); }

    void AddSegment(const Placement& at, const Style& s, double x1, double y1, double x2, double y2)
    {
        double ax = 0, ay = 0, bx = 0, by = 0;
        at.Apply(x1, y1, ax, ay);
        at.Apply(x2, y2, bx, by);
        if (!Fits({ax, ay, bx, by})) {
            return;
        }
        out.segments.push_back({static_cast<float>(ax), static_cast<float>(-ay), static_cast<float>(bx),
                                static_cast<float>(-by), s.colour, s.dashed, s.layer});
    }

    void AddArc(const Placement& at, const Style& s, double cx, double cy, double r, double start, double sweep)
    {
        double x = 0, y = 0;
        at.Apply(cx, cy, x, y);
        const double radius = r * at.Scale();
        double from = at.Angle(start);
        if (at.Det() < 0) {
            from = at.Angle(start + sweep);  // a mirrored arc runs the other way round
        }
        if (!Fits({x, y, radius, from, sweep}) || radius <= 0.0) {
            return;
        }
        while (from < 0) {
            from += 360.0;
        }
        out.arcs.push_back({static_cast<float>(x), static_cast<float>(-y), static_cast<float>(radius),
                            static_cast<float>(std::fmod(from, 360.0)), static_cast<float>(sweep), s.colour,
                            s.dashed, s.layer});
    }

    // Points of circles and arcs are in the entity's own plane; seen from below (extrusion
    // z negative) their x runs the other way.
    static bool FromBelow(const Entity& e) { return e.Real(230, 1.0) < 0.0; }

    void PlaceCircle(const Entity& e, const Placement& at, const Style& s)
    {
        const double flip = FromBelow(e) ? -1.0 : 1.0;
        double x = 0, y = 0;
        at.Apply(flip * e.Real(10), e.Real(20), x, y);
        const double radius = e.Real(40) * at.Scale();
        if (!Fits({x, y, radius}) || radius <= 0.0) {
            return;
        }
        out.circles.push_back({static_cast<float>(x), static_cast<float>(-y), static_cast<float>(radius), s.layer});
    }

    void PlaceArc(const Entity& e, const Placement& at, const Style& s)
    {
        double start = e.Real(50), end = e.Real(51);
        double cx = e.Real(10);
        if (FromBelow(e)) {
            cx = -cx;
            const double mirroredStart = 180.0 - end;
            end = 180.0 - start;
            start = mirroredStart;
        }
        if (!Fits({start, end})) {
            return;
        }
        double sweep = std::fmod(end - start, 360.0);
        if (sweep <= 0.0) {
            sweep += 360.0;
        }
        AddArc(at, s, cx, e.Real(20), e.Real(40), start, sweep);
    }

    // One polyline segment; a bulge b turns it into an arc of 4 atan(b), counter-clockwise
    // from the first point when b is positive.
    void PlaceBulge(const Placement& at, const Style& s, double x1, double y1, double x2, double y2, double bulge)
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

    void PlaceVertices(const std::vector<Vertex>& v, bool closed, const Placement& at, const Style& s)
    {
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            PlaceBulge(at, s, v[i].x, v[i].y, v[i + 1].x, v[i + 1].y, v[i].bulge);
        }
        if (closed && v.size() > 2) {
            PlaceBulge(at, s, v.back().x, v.back().y, v.front().x, v.front().y, v.back().bulge);
        }
    }

    // A light-weight polyline lists its points as repeated 10 / 20 groups, each with an
    // optional 42 (bulge) after it.
    void PlaceLightPolyline(const Entity& e, const Placement& at, const Style& s)
    {
        std::vector<Vertex> v;
        for (const Group& g : e.groups) {
            if (g.code == 10) {
                v.push_back({Number(g.value), 0.0, 0.0});
            } else if (g.code == 20 && !v.empty()) {
                v.back().y = Number(g.value);
            } else if (g.code == 42 && !v.empty()) {
                v.back().bulge = Number(g.value);
            }
        }
        PlaceVertices(v, (e.Int(70) & 1) != 0, at, s);
    }

    void PlacePolyline(const Entity& e, const Placement& at, const Style& s)
    {
        std::vector<Vertex> v;
        for (const Entity& vertex : e.vertices) {
            if ((vertex.Int(70) & 16) != 0) {
                continue;  // a spline's frame point
            }
            v.push_back({vertex.Real(10), vertex.Real(20), vertex.Real(42)});
        }
        PlaceVertices(v, (e.Int(70) & 1) != 0, at, s);
    }

    void AddText(const Placement& at, const Style& s, double x, double y, double height, double angle,
                 std::string text)
    {
        double px = 0, py = 0;
        at.Apply(x, y, px, py);
        const double size = height * at.Scale();
        const double turned = at.Angle(angle);
        if (!Fits({px, py, size, turned}) || size <= 0.0 || text.empty()) {
            return;
        }
        out.texts.push_back({static_cast<float>(px), static_cast<float>(-py), static_cast<float>(size),
                             static_cast<float>(turned), std::move(text), s.layer});
    }

    void PlaceText(const Entity& e, const Placement& at, const Style& s)
    {
        AddText(at, s, e.Real(10), e.Real(20), e.Real(40), e.Real(50), PlainText(e.Text(1).value_or("")));
    }

    // MTEXT: the chunks of code 3 then the last of code 1; paragraphs become lines below one
    // another, 5/3 of the height apart, the first line's top at the insertion point.
    void PlaceMText(const Entity& e, const Placement& at, const Style& s)
    {
        std::string raw;
        for (const Group& g : e.groups) {
            if (g.code == 3) {
                raw += g.value;
            }
        }
        raw += e.Text(1).value_or("");
        double angle = e.Real(50);
        if (e.Text(11)) {
            angle = std::atan2(e.Real(21), e.Real(11)) * 180.0 / Pi;
        }
        const double height = e.Real(40);
        const double r = angle * Pi / 180.0;
        const double downX = std::sin(r), downY = -std::cos(r);
        double offset = height;
        for (const std::string& line : MTextLines(raw)) {
            AddText(at, s, e.Real(10) + downX * offset, e.Real(20) + downY * offset, height, angle, line);
            offset += height * 5.0 / 3.0;
        }
    }

    void PlaceInsert(const Entity& e, const Placement& at, const Style& s, int depth)
    {
        const auto name = e.Text(2);
        if (!name || depth >= DeepestInsert) {
            return;
        }
        const auto found = blocks.find(UpperCase(Trim(*name)));
        if (found == blocks.end()) {
            return;
        }
        const Block& block = found->second;
        const double sx = e.Real(41, 1.0), sy = e.Real(42, 1.0);
        const double r = e.Real(50) * Pi / 180.0;
        if (!Fits({sx, sy, r})) {
            return;
        }
        // inner: x -> R S (x - base) + insertion point; then the outer placement.
        const double ia = std::cos(r) * sx, ib = -std::sin(r) * sy;
        const double ic = std::sin(r) * sx, id = std::cos(r) * sy;
        const double itx = e.Real(10) - (ia * block.baseX + ib * block.baseY);
        const double ity = e.Real(20) - (ic * block.baseX + id * block.baseY);
        Placement inner;
        inner.a = at.a * ia + at.b * ic;
        inner.b = at.a * ib + at.b * id;
        inner.c = at.c * ia + at.d * ic;
        inner.d = at.c * ib + at.d * id;
        inner.tx = at.a * itx + at.b * ity + at.tx;
        inner.ty = at.c * itx + at.d * ity + at.ty;
        inner.colour = e.Int(62, 256) == 256 ? LayerOf(e.Text(8).value_or("0")).colour : std::abs(e.Int(62));
        inner.lineType = UpperCase(Trim(e.Text(6).value_or("CONTINUOUS")));
        inner.layer = &LayerOf(e.Text(8).value_or("0"));
        (void)s;
        for (const Entity& child : block.entities) {
            Place(child, inner, depth + 1);
        }
    }

    void Place(const Entity& e, const Placement& at, int depth)
    {
        if (++placed > MostPlaced) {
            return;
        }
        const Style s = StyleOf(e, at);
        if (e.type == "LINE") {
            AddSegment(at, s, e.Real(10), e.Real(20), e.Real(11), e.Real(21));
        } else if (e.type == "CIRCLE") {
            PlaceCircle(e, at, s);
        } else if (e.type == "ARC") {
            PlaceArc(e, at, s);
        } else if (e.type == "LWPOLYLINE") {
            PlaceLightPolyline(e, at, s);
        } else if (e.type == "POLYLINE") {
            PlacePolyline(e, at, s);
        } else if (e.type == "TEXT") {
            PlaceText(e, at, s);
        } else if (e.type == "MTEXT") {
            PlaceMText(e, at, s);
        } else if (e.type == "INSERT") {
            PlaceInsert(e, at, s, depth);
        }
    }

    // The special codes of a TEXT value: %%d degrees, %%p plus or minus, %%c diameter,
    // %%% a per cent sign; %%u and %%o (under- and overline) are dropped.
    static std::string PlainText(std::string_view value)
    {
        std::string out;
        for (size_t i = 0; i < value.size(); ++i) {
            if (value.substr(i, 2) == "%%" && i + 2 < value.size()) {
                const char code = static_cast<char>(value[i + 2] | 0x20);
                i += 2;
                switch (code) {
                case 'd': out += "deg"; break;
                case 'p': out += "+/-"; break;
                case 'c': out += "dia"; break;
                case '%': out += '%'; break;
                default: break;
                }
                continue;
            }
            out += value[i];
        }
        return out;
    }

    // MTEXT formatting: \P ends a paragraph, \~ is a blank, \\ \{ \} are themselves, the
    // codes with an argument run to their ";", the switches (\L \l \O \o \K \k) are
    // dropped, and braces only group.
    static std::vector<std::string> MTextLines(std::string_view raw)
    {
        std::vector<std::string> lines(1);
        for (size_t i = 0; i < raw.size(); ++i) {
            const char c = raw[i];
            if (c == '{' || c == '}') {
                continue;
            }
            if (c != '\\' || i + 1 >= raw.size()) {
                lines.back() += c;
                continue;
            }
            const char code = raw[++i];
            switch (code) {
            case 'P':
                lines.emplace_back();
                break;
            case '~':
                lines.back() += ' ';
                break;
            case '\\':
            case '{':
            case '}':
                lines.back() += code;
                break;
            case 'L': case 'l': case 'O': case 'o': case 'K': case 'k':
                break;
            default: {
                const size_t end = raw.find(';', i);
                i = end == std::string_view::npos ? raw.size() : end;
                break;
            }
            }
        }
        return lines;
    }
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
    const Rgb want = IndexColour(index);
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

DxfContent ReadDxfText(std::string_view text)
{
    DxfContent empty;
    if (LooksBinary(text)) {
        empty.status = DxfStatus::Binary;
        return empty;
    }
    const auto groups = SplitGroups(text);
    if (!groups) {
        empty.status = DxfStatus::Damaged;
        return empty;
    }
    Reader reader;
    reader.Read(*groups);
    return std::move(reader.out);
}
