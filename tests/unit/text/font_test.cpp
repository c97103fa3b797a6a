// The font's records and the character log: decoding, encoding, files missing or short, and
// the shipped font itself.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "text/text.h"
#include "text_fixture.h"

namespace {

// The copy checks no length and r starts uninitialised, so bytes must be exactly one record, 60
// bytes, long.
GlyphRecord Record(const std::string& bytes)
{
    GlyphRecord r;
    std::copy(bytes.begin(), bytes.end(), r.begin());
    return r;
}

// Writes every point as D or M with its x and y and a trailing space, so expected strings end in a
// space too. A glyph that only moves gives text without a 'D', which the tests below search for.
std::string Points(const std::vector<GlyphPoint>& points)
{
    std::ostringstream text;
    for (const GlyphPoint& g : points) {
        text << (g.draws ? "D" : "M") << g.x << "," << g.y << " ";
    }
    return text.str();
}

// Reads in binary so that the bytes compare exactly. A file that can't be opened gives an empty
// string, the same as an empty file.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(GlyphRecordTest, DecodesPointsUpToTheEndMark)
{
    // A record is 20 pen codes, then 20 x digits, then 20 y digits; position k takes one byte from
    // each part. In the first case x digits 0, 9 and y digits 9, 0 become the points (1,10) and
    // (10,1).
    const struct {
        const char* what;
        std::string bytes;
        std::string points;
    } cases[] = {
        {"digits give one more", GlyphBytes("MD", "09", "90"), "M1,10 D10,1 "},
        {"any pen code but D moves", GlyphBytes("UdD", "123", "123"), "M2,2 M3,3 D4,4 "},
        {"non-digits count as 0", GlyphBytes("MD", " a", "x-"), "M1,1 D1,1 "},
        {"empty glyph", GlyphBytes("", "", ""), ""},
        {"no end mark: 20 positions", std::string(20, 'D') + std::string(20, '4') + std::string(20, '5'),
         [] {
             // Without an end mark decoding has to stop after the 20 pen codes and not run on into
             // the x digits. Digits 4 and 5 give 5,6 at every position.
             std::string s;
             for (int k = 0; k < 20; ++k) s += "D5,6 ";
             return s;
         }()},
        {"blank record", std::string(60, ' '), [] {
             // A blank is neither D nor a digit, so a blank record decodes to 20 moves to (1,1),
             // not to an empty list.
             std::string s;
             for (int k = 0; k < 20; ++k) s += "M1,1 ";
             return s;
         }()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Points(DecodeGlyph(Record(c.bytes))), c.points) << c.what;
    }
}

TEST(LogRecordTest, FieldsAreSixBytesLeftJustifiedAndBlankFilled)
{
    const LogRecord r = EncodeLogRecord(0.25f, -45.0f, 100.5f, -3.5f, 65);
    // Field n covers bytes 6n to 6n+5, so the six fields make a record of 36 bytes.
    auto field = [&](int n) { return std::vector<std::uint8_t>(r.begin() + 6 * n, r.begin() + 6 * n + 6); };
    const auto size = std::bit_cast<std::array<std::uint8_t, 4>>(0.25f);
    const auto angle = std::bit_cast<std::array<std::uint8_t, 4>>(-45.0f);
    EXPECT_EQ(field(0), (std::vector<std::uint8_t>{size[0], size[1], size[2], size[3], ' ', ' '}));
    EXPECT_EQ(field(1), (std::vector<std::uint8_t>{angle[0], angle[1], angle[2], angle[3], ' ', ' '}));
    EXPECT_EQ(field(2), (std::vector<std::uint8_t>{100, 0, ' ', ' ', ' ', ' '})) << "100.5 rounds to even";
    EXPECT_EQ(field(3), (std::vector<std::uint8_t>{0xFC, 0xFF, ' ', ' ', ' ', ' '})) << "-3.5 rounds to -4";
    // None of the arguments goes into this field: it holds a 16-bit zero, not blanks.
    EXPECT_EQ(field(4), (std::vector<std::uint8_t>{0, 0, ' ', ' ', ' ', ' '}));
    EXPECT_EQ(field(5), (std::vector<std::uint8_t>{65, 0, ' ', ' ', ' ', ' '}));
    EXPECT_EQ(LogRecordCode(r), 65);
    // Both coordinates lie far outside 16 bits. They start at bytes 12 and 18, low byte first, and
    // must stop at 32767 and -32768 instead of wrapping.
    const LogRecord far = EncodeLogRecord(1, 0, 1e9f, -1e9f, 13);
    EXPECT_EQ(far[12] | (far[13] << 8), 0x7FFF) << "saturated to 16 bits";
    EXPECT_EQ(far[18] | (far[19] << 8), 0x8000);
}

TEST(TextFilesTest, MissingFilesAreCreatedEmptyAndReadAsEmptyGlyphs)
{
    TextRun run(nullptr);
    EXPECT_TRUE(std::filesystem::exists(run.Path("text.fnt")));
    EXPECT_EQ(std::filesystem::file_size(run.Path("text.fnt")), 0u);
    EXPECT_TRUE(run.p.textFiles.log.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(run.Path("text1.tmp"))) << "the log leaves no file in the folder";
    // Ordinary codes are mixed with zero, a negative one and one far too large. The check looks
    // for a missing 'D', not for an empty list, because a blank record still decodes to moves.
    for (int code : {1, 65, 126, 0, -5, 40000}) {
        EXPECT_EQ(Points(DecodeGlyph(ReadGlyphRecord(run.p, code))).find('D'), std::string::npos) << code;
    }
}

// A "text.fnt" that is a link to nothing makes no file where it points: the glyphs are blank.
TEST(TextFilesTest, ADanglingFontLinkMakesNoFile)
{
    TempDir dir;
    TempDir outside;
    // Nothing creates this file, so the link made below dangles. If opening the font created a
    // file through the link, it would appear here.
    const std::string target = outside.path + "/font";
    std::filesystem::create_symlink(target, dir.path + "/text.fnt");
    QuietTextHost host;
    Platform sys(host);
    sys.workDir = dir.path;
    // This folder doesn't exist, so no font can be found there either.
    sys.dataDir = dir.path + "/none";
    Program p(sys);
    OpenTextFiles(p);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(Points(DecodeGlyph(ReadGlyphRecord(p, 65))).find('D'), std::string::npos);
}

TEST(TextFilesTest, RecordsPastTheEndOrCutShortAreBlank)
{
    // Two whole records and half of a third.
    const std::string font = GlyphBytes("MD", "00", "09") + GlyphBytes("MD", "11", "19") +
                             GlyphBytes("MD", "22", "29").substr(0, 30);
    TextRun run(&font);
    EXPECT_EQ(Points(DecodeGlyph(ReadGlyphRecord(run.p, 2))), "M2,2 D2,10 ");
    const GlyphRecord blank = Record(std::string(60, ' '));
    // Record 3 has only 30 of its 60 bytes in the file. Comparing the whole record shows that none
    // of those bytes remain in the result.
    EXPECT_EQ(ReadGlyphRecord(run.p, 3), blank);
    EXPECT_EQ(ReadGlyphRecord(run.p, 4), blank);
    EXPECT_EQ(Points(DecodeGlyph(ReadGlyphRecord(run.p, 1))), "M1,1 D1,10 ") << "reads go on after a short one";
}

// A "text1.tmp" in the folder, whether a file or a link (to a file outside, or dangling), is
// someone else's: the log is the run's own fresh file, and the planted one stays as it was.
TEST(TextFilesTest, TheLogIsTheRunsOwnAndAPlantedOneStaysUntouched)
{
    for (const char* planted : {"file", "link", "dangling link"}) {
        TempDir dir;
        TempDir outside;
        const std::string target = outside.path + "/target";
        const std::string logName = dir.path + "/text1.tmp";
        if (std::string(planted) == "file") {
            // 72 bytes are exactly two log records. If the log used this file, reading record 1
            // below would succeed and the test would fail.
            std::ofstream(logName, std::ios::binary) << std::string(72, 'x');
        } else {
            if (std::string(planted) == "link") {
                std::ofstream(target, std::ios::binary) << "keep me";
            }
            std::filesystem::create_symlink(target, logName);
        }
        QuietTextHost host;
        Platform sys(host);
        sys.workDir = dir.path;
        {
            // The program lives in its own block so that it is destroyed before the folder is
            // checked; a file left behind on closing would be counted.
            Program p(sys);
            OpenTextFiles(p);
            LogRecord r;
            EXPECT_FALSE(ReadLogRecord(p, 1, r)) << planted << ": a fresh log holds nothing";
            // Writing record 3 into an empty log also brings records 1 and 2 into being, which
            // makes the size 3 * 36 = 108 bytes.
            WriteLogRecord(p, 3, EncodeLogRecord(1, 0, 5, 6, 66));
            ASSERT_TRUE(ReadLogRecord(p, 3, r)) << planted;
            EXPECT_EQ(LogRecordCode(r), 66);
            ASSERT_TRUE(ReadLogRecord(p, 1, r)) << "the records before it are there, empty";
            // Records count from 1, so 4 is just past the end and 0 is just before the start.
            EXPECT_FALSE(ReadLogRecord(p, 4, r));
            EXPECT_FALSE(ReadLogRecord(p, 0, r));
            EXPECT_EQ(p.textFiles.log.Size(), 108);
        }
        std::error_code error;
        // symlink_status looks at the link itself. A plain exists would follow the dangling link
        // and report that nothing is there.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(logName, error))) << planted;
        if (std::string(planted) == "file") {
            EXPECT_EQ(FileText(logName), std::string(72, 'x'));
        } else {
            EXPECT_TRUE(std::filesystem::is_symlink(logName)) << planted;
            // Here exists does follow the link: the target must be there for "link" only. For the
            // dangling one this proves that the log was not created through it.
            EXPECT_EQ(std::filesystem::exists(target), std::string(planted) == "link") << planted;
            if (std::string(planted) == "link") {
                EXPECT_EQ(FileText(target), "keep me");
            }
        }
        // The planted entry must be the only one in the folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1) << planted << ": nothing left";
    }
}

// Every printable character of the shipped font, every letter and sign from record 128 on and
// every mark draws, starts with a move, keeps to the 1..10 box with real digits and ends with
// the end mark.
TEST(ShippedFontTest, EveryPrintableGlyphIsWholeAndInsideTheBox)
{
    const std::string path = ShippedDataDir() + "/text.fnt";
    const std::string bytes = FileText(path);
    ASSERT_GE(bytes.size(), 126u * 60u) << path;
    ASSERT_EQ(bytes.size(), static_cast<size_t>(LastMarkGlyph) * 60u) << "the letters, signs and marks are there";
    for (int code = 32; code <= LastMarkGlyph; ++code) {
        // Code 127 and the codes between the extra glyphs and the marks need not hold a glyph, so
        // they aren't checked.
        if (code == 127 || (code > LastExtraGlyph && code < FirstMarkGlyph)) {
            continue;
        }
        // Records count from 1: code 32 starts at byte 31 * 60 = 1860.
        const std::string r = bytes.substr(static_cast<size_t>(code - 1) * 60, 60);
        const size_t end = r.find('\x1b');
        ASSERT_NE(end, std::string::npos) << "glyph " << code << " has no end mark";
        // The end mark must be among the 20 pen codes; a later one would lie in the coordinate
        // bytes, where it ends nothing.
        ASSERT_LT(end, 20u) << code;
        // The raw bytes are checked because decoding hides bad ones: a non-digit becomes
        // coordinate 1 and any pen code but D becomes a move.
        for (size_t k = 0; k < end; ++k) {
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(r[20 + k])) && std::isdigit(static_cast<unsigned char>(r[40 + k])))
                << "glyph " << code << " point " << k + 1 << " is not on the 1..10 grid";
            EXPECT_TRUE(r[k] == 'D' || r[k] == 'M') << code;
        }
        const std::vector<GlyphPoint> points = DecodeGlyph(Record(r));
        if (code == ' ') {
            EXPECT_TRUE(points.empty());
            continue;
        }
        ASSERT_FALSE(points.empty()) << code;
        // A glyph that began with a draw would join itself to the point where the glyph before it
        // ended.
        EXPECT_FALSE(points.front().draws) << "glyph " << code << " starts with a move";
        int draws = 0;
        for (const GlyphPoint& g : points) {
            draws += g.draws ? 1 : 0;
            EXPECT_TRUE(g.x >= 1 && g.x <= 10 && g.y >= 1 && g.y <= 10) << code;
        }
        EXPECT_GT(draws, 0) << "glyph " << code << " draws nothing";
    }
}
