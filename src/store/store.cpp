// The entity store.
#include "store/store.h"
#include "program.h"

void CreateStores(Program& p)
{
    // FIXME: minimal until the store lands.
    LineStore& ls = p.lines;
    for (auto* a : {&ls.X1, &ls.Y1, &ls.X2, &ls.Y2, &ls.Pen}) {
        a->assign(ls.LineCapacity + 1, 0.0f);
    }
    ls.Layer.assign(ls.LineCapacity + 1, 1.0f);
    TextStore& ts = p.text;
    for (auto* a : {&ts.X1, &ts.Y1, &ts.X2, &ts.Y2}) {
        a->assign(ts.TextCapacity + 1, 0.0f);
    }
    ts.Layer.assign(ts.TextCapacity + 1, 1.0f);
    CircleTable& ct = p.circles;
    for (auto* a : {&ct.CentreX, &ct.CentreY, &ct.Radius}) {
        a->assign(CircleSlots + 1, 0.0f);
    }
    ct.Layer.assign(CircleSlots + 1, 1);
}
