// The drawing file: little-endian counts and records of lines, text strokes and circles,
// then an optional trailer of text size, decimal places and units. Its loader and writer.
#include <filesystem>
#include <fstream>

#include "files/files.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/kit.h"
#include "platform/number_chars.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"
#include "store/store.h"
#include "text/text.h"

namespace {

constexpr int UnitsLengthLimit = 100;  // a units length from this on means "no units"
constexpr int MostCircles = CircleSlots - 1;

// Little-endian fields from a file, one at a time; false once the file has ended.
struct FieldReader {
    std::istream& in;

    bool Bytes(unsigned char* bytes, int n)
    {
        in.read(reinterpret_cast<char*>(bytes), n);
        return in.gcount() == n;
    }
    bool Int16(int& value)
    {
        unsigned char b[2];
        if (!Bytes(b, 2)) {
            return false;
        }
        value = static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | (b[1] << 8)));
        return true;
    }
    bool Float(float& value)
    {
        unsigned char b[4];
        if (!Bytes(b, 4)) {
            return false;
        }
        const std::uint32_t bits = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                                   (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        value = BitsFloat(bits);
        return true;
    }
    bool AtEnd() { return in.peek() == std::char_traits<char>::eof(); }
};

struct FieldWriter {
    std::string bytes;

    void Int16(int value)
    {
        const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
        bytes.push_back(static_cast<char>(bits & 0xFF));
        bytes.push_back(static_cast<char>(bits >> 8));
    }
    void Float(float value)
    {
        const std::uint32_t bits = FloatBits(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
        }
    }
};

void ResizeLineArrays(LineStore& ls, int capacity)
{
    for (auto* array : {&ls.X1, &ls.Y1, &ls.X2, &ls.Y2, &ls.Pen}) {
        array->resize(static_cast<std::size_t>(capacity) + 1, 0.0f);
    }
    ls.Layer.resize(static_cast<std::size_t>(capacity) + 1, 1.0f);
    ls.LineCapacity = capacity;
}

void ResizeTextArrays(TextStore& ts, int capacity)
{
    for (auto* array : {&ts.X1, &ts.Y1, &ts.X2, &ts.Y2}) {
        array->resize(static_cast<std::size_t>(capacity) + 1, 0.0f);
    }
    ts.Layer.resize(static_cast<std::size_t>(capacity) + 1, 1.0f);
    ts.TextCapacity = capacity;
}

// More lines than slots: the store takes the file's count, then asks for room to grow
// and gives the claimed slot back at once.
void EnlargeLineStore(Program& p, int count)
{
    LineStore& ls = p.lines;
    ResizeLineArrays(ls, count);
    ls.LineCount = count;
    if (GrowLineStore(p)) {
        ls.LineCount -= 1;
        return;
    }
    PromptMessage(p, "Out of memory for lines", Colour::White, PromptRow::Memory, PointerAround::Keep);
}

// False when reading stops here: the file ended or the count was negative. The count always
// holds the records read whole and kept; a record with a value the drawing cannot hold
// (FitsDrawing) is read, counted as skipped and left out; one past the store's capacity is
// read and counted as left out, so that the strokes and circles after them still come in.
bool ReadLines(Program& p, FieldReader& in)
{
    LineStore& ls = p.lines;
    int count = 0;
    float reserved = 0.0f;
    if (!in.Int16(count)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!in.Float(reserved)) {
            return false;
        }
    }
    if (count < 0) {
        return false;
    }
    if (count > ls.LineCapacity && !p.text.ExpandedText) {
        EnlargeLineStore(p, count);
    }
    ls.LineCount = 0;
    for (int record = 1; record <= count; ++record) {
        float pen, x1, y1, x2, y2, layer;
        const int i = ls.LineCount + 1;
        if (!(in.Float(pen) && in.Float(x1) && in.Float(y1) && in.Float(x2) && in.Float(y2) && in.Float(layer))) {
            return false;
        }
        if (!AllFitDrawing({pen, x1, y1, x2, y2, layer})) {
            p.drawing.SkippedRecords += 1;
            continue;
        }
        if (i > ls.LineCapacity - ls.BlockSlots) {
            p.drawing.LeftOut.lines += 1;
            continue;
        }
        ls.Pen[i] = pen;
        ls.X1[i] = x1;
        ls.Y1[i] = y1;
        ls.X2[i] = x2;
        ls.Y2[i] = y2;
        ls.Layer[i] = layer;
        ls.LineCount = i;
    }
    return true;
}

// As for lines: strokes the drawing cannot hold are counted in skipped, those past the
// capacity in leftOut.
bool ReadStrokes(FieldReader& in, std::vector<float>* arrays[5], int count, int capacity, int& stored, int& skipped,
                 int& leftOut)
{
    stored = 0;
    for (int record = 1; record <= count; ++record) {
        float field[5];
        const int i = stored + 1;
        if (!(in.Float(field[0]) && in.Float(field[1]) && in.Float(field[2]) && in.Float(field[3]) && in.Float(field[4]))) {
            return false;
        }
        if (!AllFitDrawing({field[0], field[1], field[2], field[3], field[4]})) {
            skipped += 1;
            continue;
        }
        if (i > capacity) {
            leftOut += 1;
            continue;
        }
        for (int f = 0; f < 5; ++f) {
            (*arrays[f])[i] = field[f];
        }
        stored = i;
    }
    return true;
}

// More strokes than slots: the text store takes the file's count from the line store,
// which never gives up slots its lines occupy, nor the last step of room for new lines.
void EnlargeTextStore(Program& p, int count)
{
    LineStore& ls = p.lines;
    TextStore& ts = p.text;
    const int given = count - ts.TextCapacity;
    const int least = ls.LineCount + ls.BlockSlots + StoreStep;
    int capacity = ls.LineCapacity - given < least ? least : ls.LineCapacity - given;
    if (capacity > ls.LineCapacity) {
        capacity = ls.LineCapacity;
    }
    ResizeLineArrays(ls, capacity);
    ResizeTextArrays(ts, count);
}

bool ReadTextStrokes(Program& p, FieldReader& in)
{
    TextStore& ts = p.text;
    int count = 0;
    if (!in.Int16(count) || count < 0) {
        return false;
    }
    if (!ts.ExpandedText && count > ts.TextCapacity) {
        EnlargeTextStore(p, count);
    }
    // In expanded-memory mode the strokes are read into the line arrays, which may be
    // shorter than the text store's capacity, and go back to expanded memory.
    CurrentStrokes s(p);
    const int room = static_cast<int>(s.X1.size()) - 1;
    std::vector<float>* arrays[5] = {&s.X1, &s.Y1, &s.X2, &s.Y2, &s.Layer};
    return ReadStrokes(in, arrays, count, ts.TextCapacity < room ? ts.TextCapacity : room, s.count,
                       p.drawing.SkippedRecords, p.drawing.LeftOut.strokes);
}

// Circles past the table's end are read and left out; circles the drawing cannot hold are
// skipped like lines.
bool ReadCircles(Program& p, FieldReader& in)
{
    CircleTable& ct = p.circles;
    int count = 0;
    if (!in.Int16(count) || count < 0) {
        return false;
    }
    ct.CircleCount = 0;
    for (int record = 1; record <= count; ++record) {
        float cx, cy, radius;
        int layer = 0;
        const int i = ct.CircleCount + 1;
        if (!(in.Float(cx) && in.Float(cy) && in.Float(radius) && in.Int16(layer))) {
            return false;
        }
        if (!AllFitDrawing({cx, cy, radius})) {
            p.drawing.SkippedRecords += 1;
            continue;
        }
        if (i > MostCircles) {
            p.drawing.LeftOut.circles += 1;
            continue;
        }
        ct.CentreX[i] = cx;
        ct.CentreY[i] = cy;
        ct.Radius[i] = radius;
        ct.Layer[i] = static_cast<std::int16_t>(layer);
        ct.CircleCount = i;
    }
    return true;
}

// Without a trailer the settings keep their values; a units length of 100 or more leaves
// the units empty. A text size the drawing cannot hold or below 0, and decimal places
// outside 0..7, take the values the program starts with.
void ReadTrailer(Program& p, FieldReader& in)
{
    float size = 0.0f;
    int places = 0, length = 0;
    if (in.AtEnd() || !in.Float(size)) {
        return;
    }
    p.textSettings.TextSize = TextSizeFits(size) ? size : TextSettings{}.TextSize;
    if (!in.Int16(places)) {
        return;
    }
    p.dimension.DecimalPlaces = DecimalPlacesFit(places) ? places : DimensionSettings{}.DecimalPlaces;
    if (!in.Int16(length)) {
        return;
    }
    p.dimension.Units.clear();
    for (int i = 0; i < length && length < UnitsLengthLimit; ++i) {
        int code = 0;
        if (!in.Int16(code)) {
            return;
        }
        p.dimension.Units.push_back(static_cast<char>(code & 0xFF));
    }
}

// Only a regular file is a drawing (a directory opens, but reads nothing).
bool OpenDrawing(Program& p, const std::string& fileName, std::ifstream& file)
{
    const std::string path = HostPath(p.sys, fileName);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    file.open(path, std::ios::binary);
    return file.is_open();
}

// What a file holds, read without storing anything: the records whole and within the
// drawing's values, those that are not, and whether the counts and records went to the end.
struct Survey {
    bool empty = true;
    int kept = 0;
    int skipped = 0;
    bool complete = false;
};

bool SurveyRecords(FieldReader& in, int count, int floats, bool layerField, Survey& s)
{
    for (int record = 0; record < count; ++record) {
        bool fits = true;
        for (int f = 0; f < floats; ++f) {
            float value = 0.0f;
            if (!in.Float(value)) {
                return false;
            }
            fits = fits && FitsDrawing(value);
        }
        int layer = 0;
        if (layerField && !in.Int16(layer)) {
            return false;
        }
        (fits ? s.kept : s.skipped) += 1;
    }
    return true;
}

Survey SurveyDrawing(std::istream& file)
{
    FieldReader in{file};
    Survey s;
    s.empty = in.AtEnd();
    int count = 0;
    float reserved = 0.0f;
    if (!in.Int16(count) || count < 0) {
        return s;
    }
    for (int i = 0; i < 4; ++i) {
        if (!in.Float(reserved)) {
            return s;
        }
    }
    if (!SurveyRecords(in, count, 6, false, s) || !in.Int16(count) || count < 0 ||
        !SurveyRecords(in, count, 5, false, s) || !in.Int16(count) || count < 0 ||
        !SurveyRecords(in, count, 3, true, s)) {
        return s;
    }
    s.complete = true;
    return s;
}

// A file holds a drawing unless nothing of it can be read: an empty file is an empty drawing,
// and so is one of empty counts; a file whose counts or records give no record (a negative
// count, bytes of something else) holds none.
bool HoldsDrawing(std::istream& file)
{
    const Survey s = SurveyDrawing(file);
    file.clear();
    file.seekg(0);
    return s.empty || s.kept > 0 || (s.complete && s.skipped == 0);
}

// False when the file ends (or a count is refused) before its records are all read.
bool ReadFields(Program& p, std::istream& file)
{
    FieldReader in{file};
    p.drawing.SkippedRecords = 0;
    p.drawing.LeftOut = {};
    if (ReadLines(p, in) && ReadTextStrokes(p, in) && ReadCircles(p, in)) {
        ReadTrailer(p, in);
        return true;
    }
    return false;
}

void WriteStrokes(FieldWriter& out, const std::vector<float>& x1, const std::vector<float>& y1,
                  const std::vector<float>& x2, const std::vector<float>& y2, const std::vector<float>& layer,
                  int count)
{
    out.Int16(count);
    for (int i = 1; i <= count; ++i) {
        out.Float(x1[i]);
        out.Float(y1[i]);
        out.Float(x2[i]);
        out.Float(y2[i]);
        out.Float(layer[i]);
    }
}

}  // namespace

bool ReadDrawing(Program& p, const std::string& fileName)
{
    bool whole = false;
    return ReadDrawing(p, fileName, whole);
}

bool ReadDrawing(Program& p, const std::string& fileName, bool& whole)
{
    std::ifstream file;
    whole = false;
    if (!OpenDrawing(p, fileName, file)) {
        return false;
    }
    whole = ReadFields(p, file);
    return true;
}

// The file is opened and looked through before anything changes, so a file that cannot be
// read, or holds no drawing, leaves the drawing as it was.
bool LoadDrawing(Program& p, const std::string& fileName)
{
    std::ifstream file;
    if (!OpenDrawing(p, fileName, file) || !HoldsDrawing(file)) {
        return false;
    }
    const std::string message = "Loading, (" + fileName + ")";
    const int top = p.screen.StatusTop;
    p.drawing.DrawingName = UpperCase(fileName.substr(0, fileName.find('.')));
    p.drawing.LoadedFile = fileName;
    HidePointer(p.sys);
    PromptMessage(p, message, Colour::White, PromptRow::Progress, PointerAround::Keep);
    DrawBox(p.sys, 284, top + 21, 500, top + 27, 0, -1);
    EmptyDrawing(p);  // hides and shows the pointer once more itself
    ReadFields(p, file);
    p.textSettings.CharSerial = 0;     // the character log starts again with the new drawing
    p.drawing.DrawingChanged = false;  // the drawing is now the file's, whatever reading took
    p.drawing.RecoveredFrom.clear();
    // A drawing that left records out must not quietly replace the whole file it came from.
    p.drawing.IncompleteFile = p.drawing.LeftOut.Any() ? fileName : std::string();
    SetPointerRange(p.sys, AxisHorizontal, 0, ScreenRight);
    SetPointerRange(p.sys, AxisVertical, 14, top + 1);
    ShowPointer(p.sys);
    PromptMessage(p, message, Colour::Black, PromptRow::Progress, PointerAround::Keep);
    return true;
}

std::vector<std::uint8_t> EncodeDrawing(Program& p)
{
    const LineStore& ls = p.lines;
    const CircleTable& ct = p.circles;
    FieldWriter out;
    out.Int16(ls.LineCount);
    for (int i = 0; i < 4; ++i) {
        out.Float(0.0f);
    }
    for (int i = 1; i <= ls.LineCount; ++i) {
        for (float field : {ls.Pen[i], ls.X1[i], ls.Y1[i], ls.X2[i], ls.Y2[i], ls.Layer[i]}) {
            out.Float(field);
        }
    }
    {
        const CurrentStrokes s(p);
        WriteStrokes(out, s.X1, s.Y1, s.X2, s.Y2, s.Layer, s.count);
    }
    out.Int16(ct.CircleCount);
    for (int i = 1; i <= ct.CircleCount; ++i) {
        out.Float(ct.CentreX[i]);
        out.Float(ct.CentreY[i]);
        out.Float(ct.Radius[i]);
        out.Int16(ct.Layer[i]);
    }
    // The loader takes units of up to 99 characters.
    const std::string& units = p.dimension.Units;
    const int length = units.size() < static_cast<std::size_t>(UnitsLengthLimit) ? static_cast<int>(units.size())
                                                                             : UnitsLengthLimit - 1;
    out.Float(p.textSettings.TextSize);
    out.Int16(p.dimension.DecimalPlaces);
    out.Int16(length);
    for (int i = 0; i < length; ++i) {
        out.Int16(static_cast<unsigned char>(units[i]));
    }
    return std::vector<std::uint8_t>(out.bytes.begin(), out.bytes.end());
}

SaveResult WriteDrawing(Program& p, const std::string& fileName)
{
    const std::vector<std::uint8_t> bytes = EncodeDrawing(p);
    return ReplaceFile(HostPath(p.sys, fileName),
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
