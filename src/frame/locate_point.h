// The general point dialogue of every command that takes points.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct Program;

// A point of the dialogue in screen coordinates (a snapped or typed point keeps its fraction).
struct ScreenPoint {
    float x = 0, y = 0;
};
// Runs after every pointer read of the dialogue, with p.loop.PointerX, PointerY just read:
// a rubber band or a preview follows the pointer here.
using PointFollower = std::function<void(Program& p)>;

// LocatePoint polls the pointer and the keyboard until the user gives one point, and
// returns it; nothing on Esc. The caller shows and erases its own prompt line.
//  - A click (left or middle): the pending point a snap or the right button left, else the
//    end of a typed point (SnapActive), else the pointer's position. The pending point and
//    SnapActive are used up, and the dialogue returns once every button is up again.
//  - Any other key opens the prompt-line input with "prompt key": a point typed relative to
//    (SegmentX[1], SegmentY[1]), which the caller sets (to the first corner, the centre, ...).
//    Esc in the input ends the dialogue like Esc at the poll.
//  - The right button takes the nearest line endpoint (no prompt), as the right button does
//    everywhere; where no visible line exists, the press is ignored.
//  - While Alt is held, the full-screen crosshair follows the pointer.
// The pointer range and the write mode are the caller's; follow may be empty.
std::optional<ScreenPoint> LocatePoint(Program& p, std::string_view prompt, const PointFollower& follow = {});

// What a key other than Esc does in LocateAnswer.
enum class TypedKey {
    Point,         // as in LocatePoint: a typed point, taken as a click
    MovesPointer,  // a typed point moves the pointer and the anchor there; the wait goes on
    Value,         // typed input of a value ("prompt key"): the answer ends the wait
    Returned,      // the key goes back to the caller at once (a command typed during the wait)
};
enum class Located { Cancelled, Point, Value, Key };
struct LocatedAnswer {
    Located outcome = Located::Cancelled;
    ScreenPoint at;    // the point taken, or the pointer when a value or a key came
    std::string text;  // the typed value, or the returned key
};
// LocatePoint with the keys doing what `typed` says; clicks, the right button and Alt alike.
LocatedAnswer LocateAnswer(Program& p, std::string_view prompt, TypedKey typed, const PointFollower& follow = {});
