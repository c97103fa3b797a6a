// Typed answers at the prompt line: the input with its editing rules, kept values and the
// syntax of a typed point. Commands call these; below every command folder.
#pragma once

#include <string>
#include <string_view>

struct Program;

// What a typed answer is read as: a point (it ends the current segment, with a click), a
// value (the text alone), or a length (the x part of a point, no click).
enum class AnswerKind { Point, Value, Length };
// An arrow-key move: the typed number moves along the arrow (y counts upwards).
enum class Arrow { None, Up, Left, Right, Down };
// One question on the prompt line, answered by typing.
struct PromptAnswer {
    std::string firstKey;      // the key that opened the input
    std::string typed;         // the answer
    std::string question;      // shown on line 2
    AnswerKind kind = AnswerKind::Point;
    Arrow arrow = Arrow::None; // an arrow-key move: firstKey is the arrow's extended key
    bool keepPointer = false;  // a point entry leaves the mouse pointer where it is
    float dx = 0, dy = 0;      // the point or length entered, drawing units, y upwards
    bool cancelled = false;    // Esc
};
// Reads one answer with the editing rules of the prompt line; a point entry sets the
// segment's end point, SnapActive and a simulated left click. The answer keeps up to 80
// characters (a key past them beeps); where the question with the answer is wider than the
// prompt box, line 2 shows its last 33 columns. A typed point whose
// numbers or end point do not fit the drawing beeps and is asked again. On Esc the answer is
// cancelled and empty, CommandCode and SnapActive are cleared; the caller clears its own flags.
void PromptInput(Program& p, PromptAnswer& answer);
// One typed value (the number at the start of the answer) that the drawing can hold
// (FitsDrawing); another beeps and is asked again. False on Esc, value then unchanged.
bool AskKeptValue(Program& p, const char* question, float& value);

// A typed relative point in drawing units, y upwards. fits is false when a number typed for
// it, or the offset it gives, breaks the rule of FitsDrawing (the point is then refused).
struct TypedPoint {
    float dx = 0, dy = 0;
    bool fits = true;
};
enum class PointParts { Both, XOnly };
// Reads a typed point text: "3,4", feet and inches "2'6,0", slope "10,3/4", angle "10,45D".
// viewScale drops slope and angle offsets that would land beyond 32000 pixels.
TypedPoint ParsePointText(std::string_view text, float viewScale, PointParts parts);
