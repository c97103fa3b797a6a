// The state of the drawing commands: the corner value and where the double-line pairs end.
#pragma once

struct DrawSettings {
    float CornerValue = 0.0f;  // fillet radius / chamfer distance
    // Where the pairs of the running double-line chain end: the line count after the last
    // pair was stored and joined, and that record's endpoints (other commands may have
    // appended, erased or replaced records since); and the drawing point where the last
    // pair's segment ended, from which the next pair must start to be joined to it.
    int PairsEnd = 0;
    float PairsEndLine[4] = {0, 0, 0, 0};
    float PairsEndX = 0, PairsEndY = 0;
};
