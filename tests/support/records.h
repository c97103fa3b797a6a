// Records put straight into the stores, past the store's own rules, for tests that need a
// drawing in place before they start. Each returns the slot it filled.
#pragma once

#include <cstdint>

#include "program.h"

inline int PutLineRecord(Program& p, float x1, float y1, float x2, float y2, float pen, float layer)
{
    LineStore& ls = p.lines;
    const int i = ++ls.LineCount;
    ls.X1[i] = x1;
    ls.Y1[i] = y1;
    ls.X2[i] = x2;
    ls.Y2[i] = y2;
    ls.Pen[i] = pen;
    ls.Layer[i] = layer;
    return i;
}

inline int PutStrokeRecord(Program& p, float x1, float y1, float x2, float y2, float layer)
{
    TextStore& ts = p.text;
    const int i = ++ts.TextCount;
    ts.X1[i] = x1;
    ts.Y1[i] = y1;
    ts.X2[i] = x2;
    ts.Y2[i] = y2;
    ts.Layer[i] = layer;
    return i;
}

inline int PutCircleRecord(Program& p, float cx, float cy, float radius, int layer)
{
    CircleTable& ct = p.circles;
    const int i = ++ct.CircleCount;
    ct.CentreX[i] = cx;
    ct.CentreY[i] = cy;
    ct.Radius[i] = radius;
    ct.Layer[i] = static_cast<std::int16_t>(layer);
    return i;
}
