// The font file and the character log: opened once, read and written record by record.
#include <cstring>
#include <filesystem>

#include "numbers.h"
#include "platform/dir.h"
#include "platform/number_chars.h"
#include "program.h"
#include "text/text.h"

namespace {

// Both files are arrays of fixed-size records numbered from 1, so record n starts at n - 1 record
// lengths. OpenTextFiles has to run before the reads and writes, which otherwise give a blank
// glyph, a false result or no write. Glyph records go through ReadGlyphRecord to DecodeGlyph for
// their pen moves, while log records are built by EncodeLogRecord and looked up again by character
// number.
constexpr int LogFieldBytes = 6;
constexpr int LogCodeField = 5;

// A file that must be there to be opened is made empty first; an existing one is left as it
// is, and so is a link of its name, even one that points nowhere (no file is made there).
void CreateWhenMissing(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        std::ofstream(path, std::ios::binary);
    }
}

// The caller keeps bytes within LogFieldBytes; a shorter value leaves the rest of its field blank
// from the record's fill.
void PutField(LogRecord& record, int field, const void* value, int bytes)
{
    std::memcpy(record.data() + field * LogFieldBytes, value, static_cast<size_t>(bytes));
}

void PutSingle(LogRecord& record, int field, float value)
{
    const std::uint32_t bits = FloatBits(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                   static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
    PutField(record, field, bytes, 4);
}

void PutShort(LogRecord& record, int field, int value)
{
    const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    PutField(record, field, bytes, 2);
}

// Reads `bytes` at `offset`; false (and the stream usable again) when the file is shorter.
bool ReadAt(std::fstream& file, std::int64_t offset, char* out, int bytes)
{
    if (!file.is_open()) {
        return false;
    }
    // A failure left from an earlier read would make the seek and the read do nothing.
    file.clear();
    file.seekg(offset);
    file.read(out, bytes);
    const bool whole = file.gcount() == bytes;
    file.clear();
    return whole;
}

}  // namespace

void OpenTextFiles(Program& p)
{
    TextFiles& f = p.textFiles;
    const std::string fontPath = DataFilePath(p.sys, "text.fnt");
    CreateWhenMissing(fontPath);
    f.font.open(fontPath, std::ios::in | std::ios::binary);
    // Without any folder that takes a file, typing still works; Backspace then erases nothing.
    f.log.Create(p.sys.workDir);
}

// A code outside 1 to 32767, or a record the file does not hold in full, gives all blanks.
GlyphRecord ReadGlyphRecord(Program& p, int code)
{
    GlyphRecord record;
    record.fill(' ');
    if (code < 1 || code > 32767) {
        return record;
    }
    // Read apart from the result, so a partial read cannot mix with the blanks.
    GlyphRecord read;
    const std::int64_t offset = static_cast<std::int64_t>(code - 1) * GlyphRecordBytes;
    if (ReadAt(p.textFiles.font, offset, read.data(), GlyphRecordBytes)) {
        record = read;
    }
    return record;
}

// The record holds three runs of GlyphPositions characters: pens, first coordinates, second
// coordinates. Position k takes one from each, up to GlyphEnd or the last position.
std::vector<GlyphPoint> DecodeGlyph(const GlyphRecord& record)
{
    // Digits count from 1: '0' gives 1 and '9' gives 10; any other character also gives 1.
    auto coordinate = [](char c) { return c >= '0' && c <= '9' ? c - '0' + 1 : 1; };
    std::vector<GlyphPoint> points;
    for (int k = 0; k < GlyphPositions; ++k) {
        const char pen = record[k];
        if (pen == GlyphEnd) {
            break;
        }
        points.push_back({pen == 'D', coordinate(record[GlyphPositions + k]), coordinate(record[2 * GlyphPositions + k])});
    }
    return points;
}

bool GlyphDraws(const GlyphRecord& record)
{
    for (const GlyphPoint& g : DecodeGlyph(record)) {
        if (g.draws) {
            return true;
        }
    }
    return false;
}

LogRecord EncodeLogRecord(float size, float angle, float x, float y, int code)
{
    LogRecord record;
    record.fill(' ');
    PutSingle(record, 0, size);
    PutSingle(record, 1, angle);
    PutShort(record, 2, ToPixel(x));
    PutShort(record, 3, ToPixel(y));
    PutShort(record, 4, 0);
    PutShort(record, LogCodeField, code);
    return record;
}

// The code sits at byte 5 * 6 = 30, low byte first, and the 16-bit cast restores a negative sign.
int LogRecordCode(const LogRecord& record)
{
    const int at = LogCodeField * LogFieldBytes;
    return static_cast<std::int16_t>(record[at] | (record[at + 1] << 8));
}

void WriteLogRecord(Program& p, int n, const LogRecord& record)
{
    if (n < 1) {
        return;
    }
    p.textFiles.log.WriteAt(static_cast<std::int64_t>(n - 1) * LogRecordBytes, record.data(), LogRecordBytes);
}

bool ReadLogRecord(Program& p, int n, LogRecord& record)
{
    if (n < 1) {
        return false;
    }
    return p.textFiles.log.ReadAt(static_cast<std::int64_t>(n - 1) * LogRecordBytes, record.data(), LogRecordBytes);
}
