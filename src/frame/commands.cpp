// The command table and the bodies it names. A body is linked in by defining
// `void Cmd_XX(Program& p)` anywhere; until then its row is ignored like a code outside the table.
#include "frame/commands.h"

#include "program.h"

// Weak references: a body not defined anywhere is a null pointer here.
#define PLANDOR_BODY(name) extern void name(Program&) __attribute__((weak))
PLANDOR_BODY(Cmd_QU);
PLANDOR_BODY(Cmd_ED);
PLANDOR_BODY(Cmd_RD);
PLANDOR_BODY(Cmd_RG);
PLANDOR_BODY(Cmd_ER);
PLANDOR_BODY(Cmd_OE);
PLANDOR_BODY(Cmd_OG);
PLANDOR_BODY(Cmd_UE);
PLANDOR_BODY(Cmd_OC);
PLANDOR_BODY(Cmd_DS);
PLANDOR_BODY(Cmd_DL);
PLANDOR_BODY(Cmd_DF);
PLANDOR_BODY(Cmd_ST);
PLANDOR_BODY(Cmd_LP);
PLANDOR_BODY(Cmd_BS);
PLANDOR_BODY(Cmd_BL);
PLANDOR_BODY(Cmd_MX);
PLANDOR_BODY(Cmd_MY);
PLANDOR_BODY(Cmd_MD);
PLANDOR_BODY(Cmd_MA);
PLANDOR_BODY(Cmd_AD);
PLANDOR_BODY(Cmd_AR);
PLANDOR_BODY(Cmd_ZI);
PLANDOR_BODY(Cmd_ZO);
PLANDOR_BODY(Cmd_ZA);
PLANDOR_BODY(Cmd_ZW);
PLANDOR_BODY(Cmd_TP);
PLANDOR_BODY(Cmd_TZ);
PLANDOR_BODY(Cmd_TA);
PLANDOR_BODY(Cmd_BA);
PLANDOR_BODY(Cmd_TW);
PLANDOR_BODY(Cmd_TL);
PLANDOR_BODY(Cmd_PA);
PLANDOR_BODY(Cmd_NP);
PLANDOR_BODY(Cmd_RE);
PLANDOR_BODY(Cmd_FL);
PLANDOR_BODY(Cmd_XT);
PLANDOR_BODY(Cmd_SM);
PLANDOR_BODY(Cmd_DX);
PLANDOR_BODY(Cmd_DY);
PLANDOR_BODY(Cmd_DA);
PLANDOR_BODY(Cmd_DT);
PLANDOR_BODY(Cmd_PL);
PLANDOR_BODY(Cmd_DZ);
PLANDOR_BODY(Cmd_SI);
PLANDOR_BODY(Cmd_ZL);
PLANDOR_BODY(Cmd_WE);
PLANDOR_BODY(Cmd_TE);
PLANDOR_BODY(Cmd_EW);
PLANDOR_BODY(Cmd_DD);
PLANDOR_BODY(Cmd_TH);
PLANDOR_BODY(Cmd_OM);
PLANDOR_BODY(Cmd_WC);
PLANDOR_BODY(Cmd_WR);
PLANDOR_BODY(Cmd_WZ);
PLANDOR_BODY(Cmd_BC);
PLANDOR_BODY(Cmd_WM);
PLANDOR_BODY(Cmd_WO);
PLANDOR_BODY(Cmd_WS);
PLANDOR_BODY(Cmd_WG);
PLANDOR_BODY(Cmd_RC);
PLANDOR_BODY(Cmd_WX);
PLANDOR_BODY(Cmd_S_Equals);
PLANDOR_BODY(Cmd_S_Plus);
PLANDOR_BODY(Cmd_MS);
PLANDOR_BODY(Cmd_LH);
PLANDOR_BODY(Cmd_LS);
PLANDOR_BODY(Cmd_CI);
PLANDOR_BODY(Cmd_SC);
PLANDOR_BODY(Cmd_TR);
PLANDOR_BODY(Cmd_LT);
PLANDOR_BODY(Cmd_LC);
PLANDOR_BODY(Cmd_PO);
PLANDOR_BODY(Cmd_MF);
PLANDOR_BODY(Cmd_BP);
PLANDOR_BODY(Cmd_BU);
PLANDOR_BODY(Cmd_AP);
PLANDOR_BODY(Cmd_DU);
PLANDOR_BODY(Cmd_SL);
PLANDOR_BODY(Cmd_RT);
PLANDOR_BODY(Cmd_TD);
PLANDOR_BODY(Cmd_TT);
PLANDOR_BODY(Cmd_DP);
PLANDOR_BODY(Cmd_FR);
PLANDOR_BODY(Cmd_CH);
PLANDOR_BODY(Cmd_DI);
PLANDOR_BODY(Cmd_RS);
PLANDOR_BODY(Cmd_DO);
PLANDOR_BODY(Cmd_SH);
PLANDOR_BODY(Cmd_RP);
PLANDOR_BODY(Cmd_CV);
PLANDOR_BODY(Cmd_PT);
PLANDOR_BODY(Cmd_CA);
PLANDOR_BODY(Cmd_DE);
PLANDOR_BODY(Cmd_CS);
PLANDOR_BODY(Cmd_CL);
#undef PLANDOR_BODY

namespace {

// In comparison order; the first row that can run wins.
//
// The dispatcher's side of each row (RunCommandRow): it appends the name to PromptText and
// draws it in colour 14; with Chain::Ends it calls EndRubberBand(x, y) first; then it runs the
// body. After a body of an End::Finish row it runs FinishCommand(x, y). After an End::Return
// row it does nothing more: the body has erased its prompt with EndPrompt (or drawn nothing),
// and a body that ends with a finish on its failures or on Esc (ZI, ZO, ZW, PA, SM, S=, S+)
// calls FinishCommand(p, p.prompt.callX, p.prompt.callY) itself. Chain::BodyEnds bodies call
// EndRubberBand themselves. The raw key of the call is in p.prompt.key.
const CommandRow Commands[] = {
    //code  label         name                  chain            end          body          needs
    { "QU", "QUIT",       "-Quit",              Chain::Keeps,    End::Return, Cmd_QU,       Needs::Nothing },
    { "ED", "Erse dwg",   "-Erase Drawing",     Chain::Keeps,    End::Return, Cmd_ED,       Needs::Nothing },
    { "RD", "Redraw",     "",                   Chain::Keeps,    End::Return, Cmd_RD,       Needs::Nothing },
    { "RG", "Regen",      "",                   Chain::Keeps,    End::Return, Cmd_RG,       Needs::Nothing },
    { "ER", "Erse las",   "-Erase Last",        Chain::BodyEnds, End::Finish, Cmd_ER,       Needs::Lines   },
    { "OE", "Obj eras",   "-Object Erase",      Chain::Ends,     End::Finish, Cmd_OE,       Needs::Lines   },
    { "OG", "Obj change", "-Object Change",     Chain::Ends,     End::Finish, Cmd_OG,       Needs::Lines   },
    { "UE", "Unerase",    "-Unerase",           Chain::Ends,     End::Finish, Cmd_UE,       Needs::Nothing },
    { "OC", "Obj copy",   "-Object Copy",       Chain::BodyEnds, End::Finish, Cmd_OC,       Needs::Nothing },
    { "DS", "Dwg save",   "-Drawing Save",      Chain::Ends,     End::Finish, Cmd_DS,       Needs::Nothing },
    { "DL", "Dwg load",   "-Drawing Load",      Chain::Ends,     End::Return, Cmd_DL,       Needs::Nothing },
    { "DF", "DXF out",    "-DXF Out",           Chain::Ends,     End::Finish, Cmd_DF,       Needs::Nothing },
    { "ST", "Save txt",   "-Save Text",         Chain::Ends,     End::Finish, Cmd_ST,       Needs::Nothing },
    { "LP", "Load plot",  "-Load Plot",         Chain::Ends,     End::Return, Cmd_LP,       Needs::Nothing },
    { "BS", "Blk save",   "-Block Save",        Chain::Ends,     End::Finish, Cmd_BS,       Needs::Nothing },
    { "BL", "Blk load",   "-Block Load",        Chain::Ends,     End::Finish, Cmd_BL,       Needs::Nothing },
    { "MX", "Msure X",    "-Measure X",         Chain::Ends,     End::Finish, Cmd_MX,       Needs::Nothing },
    { "MY", "Msure Y",    "-Measure Y",         Chain::Ends,     End::Finish, Cmd_MY,       Needs::Nothing },
    { "MD", "Msure dis",  "-Measure Distance",  Chain::Ends,     End::Finish, Cmd_MD,       Needs::Nothing },
    { "MA", "Msure an",   "-Measure Angle",     Chain::Ends,     End::Finish, Cmd_MA,       Needs::Nothing },
    { "AD", "Angle",      "-Angle Dimension",   Chain::Ends,     End::Finish, Cmd_AD,       Needs::Nothing },
    { "AR", "Arc",        "-Arc",               Chain::Ends,     End::Finish, Cmd_AR,       Needs::Nothing },
    { "ZI", "In",         "-Zoom In",           Chain::Keeps,    End::Return, Cmd_ZI,       Needs::Nothing },
    { "ZO", "Out",        "-Zoom Out",          Chain::Keeps,    End::Return, Cmd_ZO,       Needs::Nothing },
    { "ZA", "All",        "-Zoom All",          Chain::Keeps,    End::Return, Cmd_ZA,       Needs::Nothing },
    { "ZW", "Zoom",       "-Zoom Window",       Chain::Ends,     End::Return, Cmd_ZW,       Needs::Nothing },  // also "Window" in the Zoom menu
    { "TP", "Place",      "-Text Place",        Chain::Ends,     End::Finish, Cmd_TP,       Needs::Nothing },
    { "TZ", "Size",       "-Text Size",         Chain::Ends,     End::Finish, Cmd_TZ,       Needs::Nothing },  // also "Text siz"
    { "TA", "Angle",      "-Text Angle",        Chain::Ends,     End::Finish, Cmd_TA,       Needs::Nothing },
    { "BA", "Blk angle",  "-Block Angle",       Chain::Ends,     End::Finish, Cmd_BA,       Needs::Nothing },
    { "TW", "Width",      "-Text Width Factor", Chain::Ends,     End::Finish, Cmd_TW,       Needs::Nothing },
    { "TL", "Line",       "-Text Line Spacing", Chain::Ends,     End::Finish, Cmd_TL,       Needs::Nothing },
    { "PA", "Pan",        "-Pan",               Chain::Keeps,    End::Return, Cmd_PA,       Needs::Nothing },
    { "NP", "Nrst poi",   "",                   Chain::Keeps,    End::Return, Cmd_NP,       Needs::Nothing },  // and the right button
    { "RE", "Rectangl",   "-Rectangle",         Chain::Ends,     End::Finish, Cmd_RE,       Needs::Nothing },
    { "FL", "Fillet",     "-Fillet",            Chain::BodyEnds, End::Return, Cmd_FL,       Needs::Nothing },
    { "XT", "Extend",     "-Extend",            Chain::BodyEnds, End::Return, Cmd_XT,       Needs::Nothing },
    { "SM", "Midpoint",   "-Snap Midpoint",     Chain::Keeps,    End::Return, Cmd_SM,       Needs::Nothing },
    { "DX", "X-direct",   "-Dimension X",       Chain::Ends,     End::Finish, Cmd_DX,       Needs::Nothing },
    { "DY", "Y-direct",   "-Dimension Y",       Chain::Ends,     End::Finish, Cmd_DY,       Needs::Nothing },
    { "DA", "Aligned",    "-Dimension Aligned", Chain::Ends,     End::Finish, Cmd_DA,       Needs::Nothing },
    { "DT", "Dim text",   "-Dimension Text",    Chain::Ends,     End::Finish, Cmd_DT,       Needs::Nothing },
    { "PL", "Plot",       "-Plot",              Chain::Keeps,    End::Return, Cmd_PL,       Needs::Nothing },
    { "DZ", "Dwg resize", "-Drawing Resize",    Chain::Keeps,    End::Finish, Cmd_DZ,       Needs::Nothing },
    { "SI", "Intersec",   "-Snap Intersection", Chain::Keeps,    End::Return, Cmd_SI,       Needs::Nothing },
    { "ZL", "Last",       "-Zoom Last",         Chain::Keeps,    End::Return, Cmd_ZL,       Needs::Nothing },
    { "WE", "Erase",      "-Window Erase",      Chain::Ends,     End::Finish, Cmd_WE,       Needs::Nothing },  // also "Win eras"
    { "TE", "Erase",      "-Text Erase",        Chain::Ends,     End::Finish, Cmd_TE,       Needs::Nothing },  // also "Text era"
    { "EW", "Erse win",   "-Erase Window",      Chain::Ends,     End::Finish, Cmd_EW,       Needs::Nothing },
    { "DD", "Draw dbl",   "-Double Draw",       Chain::Keeps,    End::Return, Cmd_DD,       Needs::Nothing },
    { "TH", "Thicknes",   "-Thickness",         Chain::Keeps,    End::Return, Cmd_TH,       Needs::Nothing },
    { "OM", "Obj move",   "-Object Move",       Chain::Ends,     End::Finish, Cmd_OM,       Needs::Nothing },
    { "WC", "Copy",       "-Window Copy",       Chain::Ends,     End::Finish, Cmd_WC,       Needs::Nothing },
    { "WR", "Mirror",     "-Window Mirror",     Chain::Ends,     End::Finish, Cmd_WR,       Needs::Nothing },
    { "WZ", "Resize",     "-Window Resize",     Chain::Ends,     End::Finish, Cmd_WZ,       Needs::Nothing },
    { "BC", "Blk create", "-Block Create",      Chain::Ends,     End::Finish, Cmd_BC,       Needs::Nothing },
    { "WM", "Move",       "-Window Move",       Chain::Ends,     End::Finish, Cmd_WM,       Needs::Nothing },
    { "WO", "Rotate",     "-Window Rotate",     Chain::Ends,     End::Finish, Cmd_WO,       Needs::Nothing },
    { "WS", "Stretch",    "-Window Stretch",    Chain::Ends,     End::Finish, Cmd_WS,       Needs::Nothing },
    { "WG", "Change",     "-Window Change",     Chain::Ends,     End::Finish, Cmd_WG,       Needs::Nothing },
    { "RC", "Rad copy",   "-Radial Copy",       Chain::Ends,     End::Finish, Cmd_RC,       Needs::Nothing },
    { "WX", "Extend",     "-Window Extend",     Chain::Ends,     End::Finish, Cmd_WX,       Needs::Nothing },
    { "S=", "Parallel",   "",                   Chain::Keeps,    End::Return, Cmd_S_Equals, Needs::Nothing },  // the body appends "-Snap Parallel"
    { "S+", "Perpindi",   "",                   Chain::Keeps,    End::Return, Cmd_S_Plus,   Needs::Nothing },  // the body appends "-Snap Perpendicular"
    { "MS", "",           "",                   Chain::Keeps,    End::Return, Cmd_MS,       Needs::Nothing },  // a side-menu row's "ms"
    { "LH", "Layer Hide", "",                   Chain::Keeps,    End::Return, Cmd_LH,       Needs::Nothing },
    { "LS", "Layer Sel",  "",                   Chain::Keeps,    End::Return, Cmd_LS,       Needs::Nothing },
    { "CI", "Circle",     "-Circle",            Chain::BodyEnds, End::Finish, Cmd_CI,       Needs::Nothing },
    { "SC", "Center",     "-Snap Center",       Chain::Keeps,    End::Return, Cmd_SC,       Needs::Circles },
    { "TR", "Trim",       "-Trim",              Chain::Ends,     End::Finish, Cmd_TR,       Needs::Nothing },
    { "LT", "Line type",  "-Line Type",         Chain::Keeps,    End::Return, Cmd_LT,       Needs::Nothing },
    { "LC", "Line color", "-Line Color",        Chain::Keeps,    End::Return, Cmd_LC,       Needs::Nothing },
    { "PO", "Polygon",    "-Polygon",           Chain::Ends,     End::Finish, Cmd_PO,       Needs::Nothing },
    { "MF", "Menu flip",  "-Menu Flip",         Chain::Ends,     End::Finish, Cmd_MF,       Needs::Nothing },
    { "BP", "Blk place",  "-Block Place",       Chain::Keeps,    End::Finish, Cmd_BP,       Needs::Nothing },
    { "BU", "Blk unld",   "-Block Unload",      Chain::Ends,     End::Finish, Cmd_BU,       Needs::Nothing },
    { "AP", "Arrow pt",   "-Arrow Pointer",     Chain::Ends,     End::Finish, Cmd_AP,       Needs::Nothing },
    { "DU", "Dwg units",  "-Drawing Units",     Chain::Ends,     End::Finish, Cmd_DU,       Needs::Nothing },
    { "SL", "Segm line",  "-Segment Line",      Chain::Ends,     End::Finish, Cmd_SL,       Needs::Nothing },
    { "RT", "Read",       "-Read Text",         Chain::Ends,     End::Finish, Cmd_RT,       Needs::Nothing },
    { "TD", "Date",       "-Text Date",         Chain::Ends,     End::Finish, Cmd_TD,       Needs::Nothing },
    { "TT", "Time",       "-Text Time",         Chain::Ends,     End::Finish, Cmd_TT,       Needs::Nothing },
    { "DP", "Dec places", "-Decimal Places",    Chain::Ends,     End::Finish, Cmd_DP,       Needs::Nothing },
    { "FR", "Filet rad",  "-Fillet Radius",     Chain::Ends,     End::Finish, Cmd_FR,       Needs::Nothing },
    { "CH", "Chamfer",    "-Chamfer",           Chain::Ends,     End::Finish, Cmd_CH,       Needs::Nothing },
    { "DI", "Data in",    "-Data In",           Chain::Keeps,    End::Finish, Cmd_DI,       Needs::Nothing },
    { "RS", "Run script", "-Run Script",        Chain::Keeps,    End::Finish, Cmd_RS,       Needs::Nothing },
    { "DO", "Data out",   "-Data Out",          Chain::Keeps,    End::Finish, Cmd_DO,       Needs::Nothing },
    { "SH", "Shell",      "-Shell",             Chain::Keeps,    End::Finish, Cmd_SH,       Needs::Nothing },
    { "RP", "Run Progo",  "-Run Program",       Chain::Keeps,    End::Finish, Cmd_RP,       Needs::Nothing },
    { "CV", "Curve",      "-Curve",             Chain::Ends,     End::Finish, Cmd_CV,       Needs::Nothing },
    { "PT", "Place text", "-Place Text",        Chain::Keeps,    End::Finish, Cmd_PT,       Needs::Nothing },
    { "CA", "Calculator", "-Calculator",        Chain::Keeps,    End::Return, Cmd_CA,       Needs::Nothing },
    { "DE", "Dim extend", "-Dim. Extend",       Chain::Keeps,    End::Return, Cmd_DE,       Needs::Nothing },
    { "CS", "Conf save",  "-Config Save",       Chain::Keeps,    End::Return, Cmd_CS,       Needs::Nothing },
    { "CL", "Conf load",  "-Config Load",       Chain::Keeps,    End::Return, Cmd_CL,       Needs::Nothing },
};

}  // namespace

std::span<const CommandRow> CommandTable()
{
    return Commands;
}

bool RowRuns(const Program& p, const CommandRow& row)
{
    if (row.body == nullptr) {
        return false;
    }
    switch (row.needs) {
    case Needs::Lines:
        return p.lines.LineCount > 0;
    case Needs::Circles:
        return p.circles.CircleCount >= 1;
    case Needs::Nothing:
        break;
    }
    return true;
}

const CommandRow* FindCommand(const Program& p, std::string_view code)
{
    for (const CommandRow& row : Commands) {
        if (code == row.code && RowRuns(p, row)) {
            return &row;
        }
    }
    return nullptr;
}

