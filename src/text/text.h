// Text: the vector font, text strokes, text commands, dimensions and measuring.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/outcome.h"
#include "text/text_state.h"

struct Program;
struct Window;

// The values the text and dimension settings may take when the configuration file or a
// drawing file brings them in: a text size (internal units), width factor or line spacing
// of 0 or more that fits the drawing (FitsDrawing), whole decimal places 0..7.
bool TextSizeFits(double size);
bool TextFactorFits(double factor);
bool DecimalPlacesFit(double places);

inline constexpr int GlyphPositions = 20;
inline constexpr int GlyphRecordBytes = 3 * GlyphPositions;
inline constexpr int LogRecordBytes = 36;
inline constexpr char GlyphEnd = 27;      // the pen code that ends a glyph
inline constexpr float CellPitch = 7.6f;  // horizontal font units from one cell to the next

// One record of the font: 20 pen codes, 20 x digits, 20 y digits.
using GlyphRecord = std::array<char, GlyphRecordBytes>;
// One record of the character log: size, angle, x, y, spare and code in 6-byte fields.
using LogRecord = std::array<std::uint8_t, LogRecordBytes>;

// A point of a glyph in font units; draws: a stroke from the point before ends here.
struct GlyphPoint {
    bool draws = false;
    int x = 1, y = 1;
};

// Opens "text.fnt" (the working directory's, else the shipped one; created empty when there
// is none) and makes the character log: a fresh scratch file of the run's own, which no other
// file stands in for and which goes with the run ("text1.tmp" in the folder is never
// touched). Start-up runs it once.
void OpenTextFiles(Program& p);
// Record `code` of the font; a record the file does not hold whole (past its end, a code
// outside 1..32767, no file) is blank: a glyph of moves that draws nothing.
GlyphRecord ReadGlyphRecord(Program& p, int code);
// The points of a record in order, up to the end mark or position 20. A coordinate is its
// digit's value + 1; any other character counts as 0 and gives 1.
std::vector<GlyphPoint> DecodeGlyph(const GlyphRecord& record);
// The log record of one character: size and angle as IEEE singles, x and y rounded and
// saturated to 16 bits, spare 0, the code; each value left-justified in a blank-filled field.
LogRecord EncodeLogRecord(float size, float angle, float x, float y, int code);
// The character code a log record holds.
int LogRecordCode(const LogRecord& record);
// Writes or reads record n (from 1) of the character log; a read of a record the log lacks
// gives false.
void WriteLogRecord(Program& p, int n, const LogRecord& record);
bool ReadLogRecord(Program& p, int n, LogRecord& record);

// Where the points of a glyph land on the screen: the line start in pixels, the current text
// settings and view scale, and the baseline's turn.
struct GlyphFrame {
    float originX = 0, originY = 0;
    float width = 1, size = 0.5f, scale = 1;   // w, s, S
    float cosA = 1, sinA = 0;
};
GlyphFrame MakeGlyphFrame(const Program& p, float originX, float originY);
// The screen position of font point (u, v) in cell q (unrounded): (u + 7.6 q) w s S along the
// baseline and v 1.25 s S up from it, turned by the text angle about the line start.
void GlyphScreenPoint(const GlyphFrame& f, float u, float v, int q, float& px, float& py);

enum class GlyphMode {
    Store,  // each stroke is drawn and appended to the text store
    Erase,  // each stroke is drawn (in colour 0) and the store's last stroke dropped
};
// The glyph step: draws the strokes of character `code` in cell `cell` of the line that starts
// at (originX, originY) (screen pixels) in replace mode, and stores or erases them. In erase
// mode at most `erasable` strokes are dropped from the store. A stroke the full store refuses
// stays on the screen and ends the glyph. The glyph's last point is carried to the next one.
// Returns the number of strokes stored or dropped.
int DrawGlyph(Program& p, int code, int cell, float originX, float originY, int colour, GlyphMode mode,
              int erasable = INT_MAX);

enum class EntryPrompt {
    Shown,   // "Enter text (esc) to exit" while typing
    Hidden,  // labels of imported plot files
};
// Typed text: with an empty givenText the user locates the start point and types until Esc;
// otherwise givenText (ended by character 27) is taken as typed, from (startX, startY).
// Backspace takes back the strokes of the line's last character, Enter starts a new line.
// Returns false when Esc came before the start point (its prompt is erased then).
bool EnterText(Program& p, int startX, int startY, std::string_view givenText, EntryPrompt prompt);
// Whether a ready text's characters of code FirstExtraGlyph and above are drawn (texts of
// other programs' files, made by FontCharacters) or skipped (the program's own texts).
enum class OtherAlphabets { Skipped, Drawn };
// Draws and stores a ready text from (PointerX, PointerY) on its baseline; code 13 starts a
// new line 10 s below, codes 0 and 127 and above are skipped unless `letters` draws the codes
// from FirstExtraGlyph on: each with its record, or GlyphStandIn where the font file has no
// glyph there; a mark goes over the character before it, or is left out when the font lacks it. Leaves PointerX, PointerY at the start of the last line. The caller swaps the
// strokes in (CurrentStrokes).
void PlaceString(Program& p, std::string_view text, OtherAlphabets letters = OtherAlphabets::Skipped);
// The first record of the font's letters of other alphabets (Cyrillic, Greek), then of Latin
// letters and signs that are no letter with a mark, up to LastExtraGlyph; the marks of accented
// letters follow from FirstMarkGlyph. The records from here on are only reached through
// FontCharacters.
inline constexpr int FirstExtraGlyph = 128;
inline constexpr int LastExtraGlyph = 223;
inline constexpr int FirstMarkGlyph = 240;
inline constexpr int LastMarkGlyph = 255;
// What the font draws for a character of other programs' files, one font character a cell:
// printable ASCII itself; a Cyrillic or Greek letter as the Latin letter that looks like it
// ("A" for Cyrillic A, "P" for Greek Rho) or as its own glyph (a character of code
// FirstExtraGlyph and above); a letter with an accent as its base letter followed by the
// mark (a mark character, FirstMarkGlyph and above, takes no cell of its own: "e" then the
// acute); the letters and signs of the font's own records (O with stroke, sharp s, the degree
// sign); a few signs in letters ("(C)", "1/2"); a blank for the blanks; nothing for a
// combining mark it has no record for; anything else the stand-in "?".
std::string FontCharacters(char32_t code);
// What the font draws in place of a record from FirstExtraGlyph on that the font file leaves
// empty (a user's font of the first 126 characters): a Latin letter's base letter or a sign in
// letters ("O" for O with stroke, "ss", "deg"), nothing for a mark, the stand-in otherwise.
std::string_view GlyphStandIn(int record);
// How a mark sits on the letter before it: over its ink (raised as far as the letter rises
// over the x-height), right of its top (the caron of d, l, t), under it, under its right end.
enum class MarkAnchor { Above, AboveRight, Below, BelowRight };
MarkAnchor AnchorOfMark(int record);
// Where a mark with `anchor` lands over the glyph `base`: font units along the baseline and
// up. The mark records are drawn for a letter of the x-height whose ink is centred on x 4.
struct MarkOffset {
    float along = 0, up = 0;
};
MarkOffset PlaceMark(const GlyphRecord& base, MarkAnchor anchor);
// A font character that is a mark, drawn in the cell of the character before it.
bool IsMarkCharacter(char c);
// The cells a text of font characters fills: its characters, the marks not counted (but a mark
// that starts a line, which takes a cell of its own).
int FontCells(std::string_view text);
// The stand-in the font draws for a character it lacks.
inline constexpr char StandInCharacter = '?';
// True when a font record draws at least one stroke.
bool GlyphDraws(const GlyphRecord& record);
// The same a piece at a time (a file line too long to hold at once): the pieces of one text
// continue its line and cells exactly as one call would place them.
struct StringPlacement {
    int originX = 0, originY = 0;
    int cell = -1, line = 0;
    int base = 0;  // the record of the line's last character, which a mark goes over (0: none)
    OtherAlphabets letters = OtherAlphabets::Skipped;
};
StringPlacement BeginPlaceString(Program& p);
void PlaceStringPiece(Program& p, StringPlacement& placement, std::string_view piece);
void EndPlaceString(Program& p);

// The text commands.
Outcome Cmd_TP(Program& p);  // text place
Outcome Cmd_TZ(Program& p);  // text size
Outcome Cmd_TA(Program& p);  // text angle
Outcome Cmd_TW(Program& p);  // text width factor
Outcome Cmd_TL(Program& p);  // text line spacing
Outcome Cmd_TE(Program& p);  // text erase in a window
Outcome Cmd_RT(Program& p);  // read a text file into the drawing
Outcome Cmd_TD(Program& p);  // the date
Outcome Cmd_TT(Program& p);  // the time of day

// Removes every text stroke strictly inside the window (the strict test of the window
// operations), drawing it in colour 0 first. Returns how many went.
int EraseTextInWindow(Program& p, const Window& w);

// Measured numbers: decimal with the units identification, or feet and inches ("FI":
// 5'-3 1/4", "FIS": 5-3-4), the units compared without regard to case.
enum class UnitStyle { Decimal, FeetInches, FeetInchesSixteenths };
UnitStyle StyleOfUnits(std::string_view units);
// v rounded to `places` decimals the measuring way: INT(10^places (v + 0.5 / 10^places)) / 10^places.
float RoundToPlaces(float v, int places);
// The fraction of k sixteenths of an inch (0..16) in the style's form; 16 carries one inch
// into `inches`, and 12 inches into `feet`.
std::string SixteenthsText(int sixteenths, float& feet, int& inches, UnitStyle style);
// The number as the measure commands show it after "MD =": " 12.35mm", " 5'-3 1/4\"", " 5-3-4".
// Decimal values are rounded to the decimal places first. Non-negative values.
std::string MeasureText(float v, const DimensionSettings& d);
// "MD = 12.35mm": the code, " =" and MeasureText.
std::string FormatMeasure(float v, std::string_view code, const DimensionSettings& d);
// A linear dimension's text: v rounded to the decimal places, its MeasureText without the
// leading blank ("12.35mm").
std::string DimensionText(float v, const DimensionSettings& d);
// The result field of the measure commands at (284, PromptY + 57): blanked, then the text in colour 7.
void ShowMeasureResult(Program& p, std::string_view text);

// Where the aligned dimension runs for the pointer (px, py): the measured points moved
// at right angles to their line until the line passes the pointer; the angle is the
// line's direction as seen on the screen (degrees, counter-clockwise), 90 for a vertical pair.
struct AlignedLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;   // the dimension line, from the first point's end
    float midX = 0, midY = 0;
    float angle = 0;
};
AlignedLine AlignedDimensionLine(float x1, float y1, float x2, float y2, float px, float py);

// The kinds of linear dimension, and the kind two measured points give (ordered x1 <= x2):
// points of one x (to 1/10000) are dimensioned vertically, then points of one y horizontally.
enum class DimensionKind { Horizontal, Vertical, Aligned };
DimensionKind KindForPoints(DimensionKind asked, float x1, float y1, float x2, float y2);
// The shape of a linear dimension, drawing units: the settings it needs and what it is made of.
struct DimensionShape {
    DimensionKind kind = DimensionKind::Horizontal;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the measured points, x1 <= x2
    float size = 0.5f, width = 1;          // text size s and width factor w
    float away = 1, toward = 1;
    bool stretch = false;
    int placement = 0;                     // -1 left, 0 centre, 1 right
};
struct Segment {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
struct DimensionParts {
    Segment line;                // the dimension line (DY: its first point the lower on the screen)
    Segment extension[2];        // at the line's first and second end
    Segment barbs[4];            // two at the first end, two at the second
    float textX = 0, textY = 0;  // the start of the text's baseline
    float textAngle = 0;
    bool fits = true;            // the text starts on the dimension line
};
// The parts for the pointer at (px, py) and a text of n characters.
DimensionParts LayOutDimension(const DimensionShape& d, float px, float py, int n);
// The text size that fits n characters between the arrows of the parts' line, and the
// text's start centred on the line with it.
float FittedTextSize(const DimensionShape& d, const DimensionParts& parts, int n);
void CentreText(const DimensionShape& d, float size, int n, DimensionParts& parts);

// The angle between the rays from (cx, cy) through the first and the third point,
// counter-clockwise on the screen, rounded to `places` decimals.
float MeasuredAngle(float cx, float cy, float x1, float y1, float x3, float y3, int places);

// The drawing resize: every line, text stroke and circle times k, the text size too (at
// most 1.125). False, with nothing changed, when a scaled value would not fit the drawing.
bool ScaleDrawing(Program& p, double k);
// DE's status line: "       A=1    T=1      S=OFF    ".
std::string ExtendStatusText(const DimensionSettings& d);

// Measuring, dimensions and their settings.
Outcome Cmd_MD(Program& p);  // measure distance
Outcome Cmd_MX(Program& p);  // measure horizontal distance
Outcome Cmd_MY(Program& p);  // measure vertical distance
Outcome Cmd_MA(Program& p);  // measure angle
Outcome Cmd_DX(Program& p);  // horizontal dimension
Outcome Cmd_DY(Program& p);  // vertical dimension
Outcome Cmd_DA(Program& p);  // aligned dimension
Outcome Cmd_AD(Program& p);  // angle dimension
Outcome Cmd_DT(Program& p);  // dimension text automatic / typed
Outcome Cmd_PT(Program& p);  // text placement left, centre, right
Outcome Cmd_DE(Program& p);  // extension-line distances
Outcome Cmd_DP(Program& p);  // decimal places
Outcome Cmd_DU(Program& p);  // units identification
Outcome Cmd_DZ(Program& p);  // drawing resize to a real distance
