// The texts of the status rows.
#include "view/view.h"
#include "view_fixture.h"

// Compares the status row texts with their exact wording, first for a fresh program, then for
// changed settings and for several drawing names. The functions build strings from the program's
// state, so no redraw is needed.
TEST_F(ViewTest, StatusTextsAtStartUp)
{
    EXPECT_EQ(AttributeStatusText(p), "Line Type= solid, Layer= 1");
    EXPECT_EQ(ThicknessStatusText(p), "TH, 0 3.5");
    EXPECT_EQ(DimTextStatusText(p), "Dim text  ON");
    EXPECT_EQ(TextSizeStatusText(p), "Text size = 4");
    EXPECT_EQ(TextAngleStatusText(p), "Text angle = 0");
    EXPECT_EQ(DrawingNameStatusText(p), "Dwg name UNTITLED.DWG");
}

TEST_F(ViewTest, StatusTextsFollowTheSettings)
{
    p.current.CurrentLineType = 204;
    p.current.CurrentLayer = 12;
    // A minus sign takes the place of the blank before a number, and a fraction loses its leading
    // zero: -1.25 and 0.5 print as "-1.25 .5".
    p.loop.DoubleLineLeft = -1.25f;
    p.loop.DoubleLineRight = 0.5f;
    p.dimension.DimTextOff = -1;
    p.textSettings.TextSize = 0.25f;
    p.textSettings.TextAngle = -45.5f;
    EXPECT_EQ(AttributeStatusText(p), "Line Type= dashed, Layer= 12");
    EXPECT_EQ(ThicknessStatusText(p), "TH,-1.25 .5");
    EXPECT_EQ(DimTextStatusText(p), "Dim text OFF");
    EXPECT_EQ(TextSizeStatusText(p), "Text size = 2");
    EXPECT_EQ(TextAngleStatusText(p), "Text angle =-45.5");
}

TEST_F(ViewTest, DrawingNameGetsTheExtensionOnlyWhenItHasNone)
{
    struct Case {
        const char* name;
        const char* shown;
    };
    // Any dot here counts as an extension, even a trailing one, so "A." stays as it is; an empty
    // name shows as UNTITLED.
    const Case cases[] = {
        {"", "Dwg name UNTITLED.DWG"},
        {"HOUSE", "Dwg name HOUSE.DWG"},
        {"PLAN.OLD", "Dwg name PLAN.OLD"},
        {"C:\\DWG\\A.", "Dwg name C:\\DWG\\A."},
    };
    for (const Case& c : cases) {
        p.drawing.DrawingName = c.name;
        EXPECT_EQ(DrawingNameStatusText(p), c.shown);
    }
}
