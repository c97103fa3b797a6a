// Drawing commands: lines, double lines, rectangles, segmenting, circles, arcs, polygons,
// curves, fillet, chamfer, trim and extend.
#pragma once

struct Program;

struct DrawSettings {
    float CornerValue = 0.0f;  // fillet radius / chamfer distance
};
