// The number of copies a click asks OC for.
#include <gtest/gtest.h>

#include "edit/edit.h"

// The expected counts equal the distance divided by the offset, less a half, rounded down: 37 / 10
// gives 3.2 and so 3, while exactly 3 offsets give 2.5 and so 2. A click 20 below with an offset
// of -5 gives -4.5 and so -5. Two zero offsets give 0 instead of a division.
TEST(CopiesToClick, FillTheDistanceToTheClickShortOfAHalf)
{
    struct Case {
        const char* name;
        float clickX, clickY;
        float offsetX, offsetY;   // y as stored: a typed 5 upwards is -5
        int copies;
    };
    // The copied line starts at (100, 200).
    const Case cases[] = {
        {"3.7 offsets to the right", 137, 0, 10, 0, 3},
        {"exactly 3 offsets", 130, 0, 10, 0, 2},
        {"a little past 3.5", 135.01f, 0, 10, 0, 3},
        {"on the line itself", 100, 0, 10, 0, -1},
        {"before the line", 95, 0, 10, 0, -1},
        {"to the left with a negative offset", 60, 0, -10, 0, 3},
        {"x decides whenever its offset is not 0", 137, 500, 10, -5, 3},
        {"above the line with an offset upwards", 0, 180, 0, -5, 3},
        {"below the line with an offset upwards", 0, 220, 0, -5, -5},
        {"no offset at all", 400, 400, 0, 0, 0},
        {"a tiny offset stays in the 16-bit range", 1000, 0, 1e-30f, 0, 32767},
        {"and so does one the other way", 1000, 0, -1e-30f, 0, -32768},
    };
    // The line's start stays fixed, so only click and offset vary.
    for (const Case& c : cases) {
        EXPECT_EQ(CopiesToClick(c.clickX, c.clickY, 100, 200, c.offsetX, c.offsetY), c.copies) << c.name;
    }
}
