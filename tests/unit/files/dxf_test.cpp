// DXF output read back with a small reader of group-code pairs.
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "files/files.h"
#include "files_fixture.h"

namespace {

// One group 0 with the groups that follow it. A multimap keeps repeated codes instead of
// overwriting them.
struct Entity {
    std::string type;
    std::multimap<int, std::string> fields;

    // A missing code gives an empty string. Real and Int then throw from std::stod or std::stoi,
    // which fails the test instead of passing as zero.
    std::string Text(int code) const
    {
        const auto it = fields.find(code);
        return it == fields.end() ? std::string() : it->second;
    }
    double Real(int code) const { return std::stod(Text(code)); }
    int Int(int code) const { return std::stoi(Text(code)); }
};

struct DxfFile {
    std::map<std::string, Entity> header;           // by variable name, its groups
    // The type of these entries stays empty, since a header variable is started by group 9 and not
    // by group 0.
    std::vector<Entity> tables;                      // every table entry, TABLE and ENDTAB included
    std::vector<Entity> entities;
    bool endsWithEof = false;
    bool wellFormed = true;
};

// Group codes may be padded with blanks, and lines may end in a carriage return that getline
// leaves behind. A line of nothing else gives an empty string, and the check on a keeps substr
// from throwing.
std::string Trim(const std::string& s)
{
    const std::size_t a = s.find_first_not_of(" \r");
    const std::size_t b = s.find_last_not_of(" \r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Sections, each a run of entities started by group 0; header variables by group 9.
DxfFile ReadDxf(const std::string& text)
{
    DxfFile file;
    std::istringstream in(text);
    std::string codeLine, value;
    std::string section;
    // Where groups go at the moment: the list of the open section, or null outside TABLES and
    // ENTITIES. An entity met while it is null marks the file as not well formed.
    std::vector<Entity>* target = nullptr;
    // Points into file.header. Adding to a std::map does not move its elements, so the pointer
    // stays good until group 0 resets it.
    Entity* variable = nullptr;
    // Takes two lines at a time. A last code without its value ends the loop, and endsWithEof then
    // stays false.
    while (std::getline(in, codeLine) && std::getline(in, value)) {
        const int code = std::stoi(Trim(codeLine));
        value = Trim(value);
        if (code == 0) {
            variable = nullptr;
            // Both marks clear the state, so the group 2 that follows SECTION is recognised as the
            // section's name.
            if (value == "SECTION" || value == "ENDSEC") {
                section.clear();
                target = nullptr;
                continue;
            }
            if (value == "EOF") {
                // True if no further line can be read, so anything after EOF counts against the
                // file.
                file.endsWithEof = !std::getline(in, codeLine);
                break;
            }
            if (target == nullptr) {
                file.wellFormed = false;
                continue;
            }
            target->push_back(Entity{value, {}});
            continue;
        }
        // Group 2 names the section just once, while none is open. Later ones, such as the name of
        // a layer, fall through and become fields of their entity.
        if (code == 2 && section.empty() && target == nullptr) {
            section = value;
            target = section == "TABLES" ? &file.tables : section == "ENTITIES" ? &file.entities : nullptr;
            continue;
        }
        if (section == "HEADER") {
            if (code == 9) {
                variable = &file.header[value];
            } else if (variable != nullptr) {
                variable->fields.emplace(code, value);
            }
            continue;
        }
        // Groups that come before the first entity of a section have no owner and are dropped.
        if (target != nullptr && !target->empty()) {
            target->back().fields.emplace(code, value);
        }
    }
    return file;
}

// Returns copies in file order, which the tests rely on when they compare by index.
std::vector<Entity> OfType(const std::vector<Entity>& all, const std::string& type)
{
    std::vector<Entity> found;
    for (const Entity& e : all) {
        if (e.type == type) {
            found.push_back(e);
        }
    }
    return found;
}

}  // namespace

// The records are written in the order they were put, with y negated. Hidden layers are listed
// too, but switched off and frozen.
TEST_F(FilesTest, DxfHasTheDrawingWithLayersColoursAndYUpwards)
{
    // The whole part of the colour value is the colour, 12, and the fraction makes the line
    // dashed.
    PutLine(p, 10, 20, 110, 20, 12.204f, 1);  // dashed light red
    PutLine(p, 10, 20, 10, 120, 2, -3);       // green, hidden layer 3
    PutLine(p, -5, 0, 5, 0, 15, 1);
    PutStroke(p, 1, 2, 3, 4, 2);
    PutCircle(p, 50, 60, 25, -4);
    PutCircle(p, 0, 0, 5, 1);
    const DxfFile dxf = ReadDxf(EncodeDxf(p));
    ASSERT_TRUE(dxf.wellFormed);
    EXPECT_TRUE(dxf.endsWithEof);

    EXPECT_EQ(dxf.header.at("$ACADVER").Text(1), "AC1009");
    EXPECT_EQ(dxf.header.at("$EXTMIN").Real(10), -5);
    // Comes from the green line that ends at y = 120. Its layer is hidden, so hidden records count
    // towards the extents.
    EXPECT_EQ(dxf.header.at("$EXTMIN").Real(20), -120);
    EXPECT_EQ(dxf.header.at("$EXTMAX").Real(10), 110);
    // The circle of radius 5 about the origin is what reaches above y = 0.
    EXPECT_EQ(dxf.header.at("$EXTMAX").Real(20), 5);

    std::vector<std::string> lineTypes;
    for (const Entity& e : OfType(dxf.tables, "LTYPE")) {
        lineTypes.push_back(e.Text(2));
    }
    EXPECT_EQ(lineTypes, (std::vector<std::string>{"CONTINUOUS", "DASHED"}));

    struct LayerCase {
        const char* name;
        bool hidden;
    };
    // Layer 0 is listed although no record uses it. Layers 3 and 4 hold hidden records alone and
    // so keep their plain names.
    const LayerCase layerCases[] = {{"0", false}, {"1", false}, {"2", false}, {"3", true}, {"4", true}};
    const std::vector<Entity> layers = OfType(dxf.tables, "LAYER");
    ASSERT_EQ(layers.size(), std::size(layerCases));
    for (std::size_t i = 0; i < layers.size(); ++i) {
        EXPECT_EQ(layers[i].Text(2), layerCases[i].name);
        // Masks bit 1, so other flag bits would not disturb this check.
        EXPECT_EQ(layers[i].Int(70) & 1, layerCases[i].hidden ? 1 : 0) << layerCases[i].name;  // frozen
        EXPECT_EQ(layers[i].Int(62) < 0, layerCases[i].hidden) << layerCases[i].name;          // off
    }

    struct LineCase {
        const char* layer;
        const char* lineType;
        int colour;
        double x1, y1, x2, y2;
    };
    // The stroke comes last and is written as an ordinary LINE, continuous and in the colour of
    // index DxfColour(7).
    const LineCase lineCases[] = {
        {"1", "DASHED", DxfColour(12), 10, -20, 110, -20},
        {"3", "CONTINUOUS", DxfColour(2), 10, -20, 10, -120},
        {"1", "CONTINUOUS", DxfColour(15), -5, 0, 5, 0},
        {"2", "CONTINUOUS", DxfColour(7), 1, -2, 3, -4},
    };
    const std::vector<Entity> lines = OfType(dxf.entities, "LINE");
    ASSERT_EQ(lines.size(), std::size(lineCases));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineCase& c = lineCases[i];
        EXPECT_EQ(lines[i].Text(8), c.layer) << i;
        EXPECT_EQ(lines[i].Text(6), c.lineType) << i;
        EXPECT_EQ(lines[i].Int(62), c.colour) << i;
        // Exact comparison works because these coordinates are small whole numbers, which text
        // carries without rounding.
        EXPECT_EQ(lines[i].Real(10), c.x1) << i;
        EXPECT_EQ(lines[i].Real(20), c.y1) << i;
        EXPECT_EQ(lines[i].Real(11), c.x2) << i;
        EXPECT_EQ(lines[i].Real(21), c.y2) << i;
    }
    const std::vector<Entity> circles = OfType(dxf.entities, "CIRCLE");
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0].Text(8), "4");
    EXPECT_EQ(circles[0].Real(10), 50);
    EXPECT_EQ(circles[0].Real(20), -60);
    EXPECT_EQ(circles[0].Real(40), 25);
    EXPECT_EQ(circles[1].Text(8), "1");
    // Nothing but lines and circles may stand in the section; an entity of another type would make
    // the total larger.
    EXPECT_EQ(dxf.entities.size(), lines.size() + circles.size());
}

// A DXF layer is on or off as a whole, so visible and hidden records of layer 5 cannot share one.
// The visible ones keep the name "5" and the others move to "5-HIDDEN".
TEST_F(FilesTest, DxfPutsHiddenRecordsOfAVisibleLayerOnALayerOfTheirOwn)
{
    PutLine(p, 0, 0, 1, 1, 15, 5);
    PutLine(p, 0, 0, 2, 2, 15, -5);
    const DxfFile dxf = ReadDxf(EncodeDxf(p));
    const std::vector<Entity> layers = OfType(dxf.tables, "LAYER");
    // Index 0 is layer "0", so the two layers of this test stand at 1 and 2.
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[1].Text(2), "5");
    EXPECT_GT(layers[1].Int(62), 0);
    EXPECT_EQ(layers[2].Text(2), "5-HIDDEN");
    EXPECT_LT(layers[2].Int(62), 0);
    const std::vector<Entity> lines = OfType(dxf.entities, "LINE");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].Text(8), "5");
    EXPECT_EQ(lines[1].Text(8), "5-HIDDEN");
}

// One record alone in a drawing: a layer above 0 is shown, a negated one or layer 0 is
// hidden (its DXF layer off and frozen), for lines and circles alike.
TEST_F(FilesTest, DxfHidesWhatTheDrawingHides)
{
    enum class Kind { Line, Circle };
    const struct {
        Kind kind;
        int layer;
        const char* name;
        bool hidden;
    } cases[] = {
        {Kind::Line, 5, "5", false},   {Kind::Line, -5, "5", true},   {Kind::Line, 0, "0", true},
        {Kind::Circle, 5, "5", false}, {Kind::Circle, -5, "5", true}, {Kind::Circle, 0, "0", true},
    };
    for (const auto& c : cases) {
        const bool line = c.kind == Kind::Line;
        SCOPED_TRACE(std::string(line ? "line" : "circle") + " on layer " + std::to_string(c.layer));
        // A new drawing for each case: if 5 and -5 shared one, the hidden record would go to
        // "5-HIDDEN" and not to "5".
        Program q{sys};
        if (line) {
            PutLine(q, 0, 0, 10, 10, 15, static_cast<float>(c.layer));
        } else {
            PutCircle(q, 5, 5, 3, c.layer);
        }
        const DxfFile dxf = ReadDxf(EncodeDxf(q));
        const std::vector<Entity> records = OfType(dxf.entities, line ? "LINE" : "CIRCLE");
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Text(8), c.name);
        // Without this flag a layer missing from the table would pass unnoticed, because the
        // checks in the loop would not run.
        bool listed = false;
        for (const Entity& layer : OfType(dxf.tables, "LAYER")) {
            if (layer.Text(2) != c.name) {
                continue;
            }
            listed = true;
            EXPECT_EQ(layer.Int(62) < 0, c.hidden) << "a layer is off by a negative colour";
            EXPECT_EQ(layer.Int(70), c.hidden ? 1 : 0) << "and frozen";
        }
        EXPECT_TRUE(listed);
    }
}

// Even with no records the sections, the end mark and layer 0 must be there.
TEST_F(FilesTest, DxfOfAnEmptyDrawingIsComplete)
{
    const DxfFile dxf = ReadDxf(EncodeDxf(p));
    EXPECT_TRUE(dxf.wellFormed);
    EXPECT_TRUE(dxf.endsWithEof);
    EXPECT_EQ(dxf.entities.size(), 0u);
    EXPECT_EQ(OfType(dxf.tables, "LAYER").size(), 1u);
}

TEST_F(FilesTest, DxfSkipsWhatNoReaderCouldDraw)
{
    // A coordinate that is not finite has no usable form as a DXF number, so the whole record is
    // left out.
    PutLine(p, std::numeric_limits<float>::quiet_NaN(), 0, 1, 1, 15, 1);
    PutLine(p, 0, std::numeric_limits<float>::infinity(), 1, 1, 15, 1);
    // A circle needs a radius above zero; zero and negative ones are left out.
    PutCircle(p, 1, 1, 0, 1);
    PutCircle(p, 1, 1, -2, 1);
    // The coordinates are good, so this line is kept and its odd values are replaced: colour 99
    // becomes 7, and layer 1e30, far too large for an int, becomes 0.
    PutLine(p, 1, 2, 3, 4, 99, 1e30f);  // a colour and a layer no store makes
    const DxfFile dxf = ReadDxf(EncodeDxf(p));
    ASSERT_EQ(dxf.entities.size(), 1u);
    EXPECT_EQ(dxf.entities[0].Int(62), DxfColour(7));
    EXPECT_EQ(dxf.entities[0].Text(8), "0");
}

TEST(DxfColour, EachScreenColourHasItsOwnIndex)
{
    std::set<int> seen;
    for (int c = 0; c < 16; ++c) {
        const int index = DxfColour(c);
        EXPECT_GE(index, 1) << c;  // 0 is "by block"
        // 255 is the last real colour index; 256 stands for "by layer".
        EXPECT_LE(index, 255) << c;
        seen.insert(index);
    }
    // The set drops duplicates, so 16 entries prove that no two colours share an index. Reading a
    // colour back depends on that.
    EXPECT_EQ(seen.size(), 16u);
    EXPECT_EQ(DxfColour(15), 7);
}
