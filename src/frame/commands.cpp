// The command table: the one registry of codes. Each built command's row names its body
// directly, so a body that is missing or renamed fails the link; a row of a command still to
// come says NotBuilt and is ignored like a code outside the table.
#include "frame/commands.h"

#include "blocks/blocks.h"
#include "calc/calc.h"
#include "draw/draw.h"
#include "edit/edit.h"
#include "files/files.h"
#include "frame/frame.h"
#include "frame/settings.h"
#include "print/print.h"
#include "program.h"
#include "snap/snap.h"
#include "store/attributes.h"
#include "store/history.h"
#include "text/text.h"
#include "view/view.h"
#include "view/view_commands.h"

namespace {

// In comparison order; the first row that can run wins.
//
// The dispatcher's side of each row (RunCommandRow): it appends the name to PromptText and
// draws it in colour 14; with Chain::Ends it calls EndRubberBand(x, y) first; then it runs the
// body and ends the command as the row's End says for the body's outcome. Chain::BodyEnds
// bodies call EndRubberBand themselves. The raw key of the call is in p.prompt.key.
// The columns are aligned by hand.
// clang-format off
constexpr CommandRow Commands[] = {
    //code  label         name                  chain             end              body          needs           resume              files
    { "QU", "QUIT",       "-Quit",              Chain::Keeps,     End::Prompt,     Cmd_QU,       Needs::Nothing, Resume::No,         NoFiles         },
    { "ED", "Erse dwg",   "-Erase Drawing",     Chain::Keeps,     End::Prompt,     Cmd_ED,       Needs::Nothing, Resume::No,         NoFiles         },
    { "RD", "Redraw",     "",                   Chain::Keeps,     End::Prompt,     Cmd_RD,       Needs::Nothing, Resume::Yes,        NoFiles         },
    { "RG", "Regen",      "",                   Chain::Keeps,     End::Prompt,     Cmd_RG,       Needs::Nothing, Resume::UnlessSnap, NoFiles         },
    { "ER", "Erse las",   "-Erase Last",        Chain::BodyEnds,  End::Finish,     Cmd_ER,       Needs::Lines,   Resume::No,         NoFiles         },
    { "OE", "Obj eras",   "-Object Erase",      Chain::Ends,      End::Finish,     Cmd_OE,       Needs::Lines,   Resume::No,         NoFiles         },
    { "OG", "Obj change", "-Object Change",     Chain::Ends,      End::Finish,     Cmd_OG,       Needs::Lines,   Resume::No,         NoFiles         },
    { "UE", "Unerase",    "-Unerase",           Chain::Ends,      End::Finish,     Cmd_UE,       Needs::Nothing, Resume::No,         NoFiles         },
    { "UN", "Undo",       "-Undo",              Chain::Ends,      End::Finish,     Cmd_UN,       Needs::Nothing, Resume::No,         NoFiles         },
    { "UR", "Redo",       "-Redo",              Chain::Ends,      End::Finish,     Cmd_UR,       Needs::Nothing, Resume::No,         NoFiles         },
    { "OC", "Obj copy",   "-Object Copy",       Chain::BodyEnds,  End::Finish,     Cmd_OC,       Needs::Nothing, Resume::No,         NoFiles         },
    { "DS", "Dwg save",   "-Drawing Save",      Chain::Ends,      End::Finish,     Cmd_DS,       Needs::Nothing, Resume::No,         DrawingSaveFiles},
    { "DL", "Dwg load",   "-Drawing Load",      Chain::Ends,      End::PromptOnly, Cmd_DL,       Needs::Nothing, Resume::No,         DrawingLoadFiles},
    { "DF", "DXF out",    "-DXF Out",           Chain::Ends,      End::Finish,     Cmd_DF,       Needs::Nothing, Resume::No,         DxfOutFiles     },
    { "PF", "PDF out",    "-PDF Out",           Chain::Ends,      End::Finish,     Cmd_PF,       Needs::Nothing, Resume::No,         PdfFiles        },
    { "DR", "DXF read",   "-DXF Read",          Chain::Ends,      End::PromptOnly, Cmd_DR,       Needs::Nothing, Resume::No,         DxfReadFiles    },
    { "ST", "Save txt",   "-Save Text",         Chain::Ends,      End::Finish,     Cmd_ST,       Needs::Nothing, Resume::No,         TextSaveFiles   },
    { "LP", "Load plot",  "-Load Plot",         Chain::Ends,      End::Prompt,     Cmd_LP,       Needs::Nothing, Resume::No,         PlotLoadFiles   },
    { "BS", "Blk save",   "-Block Save",        Chain::Ends,      End::Finish,     Cmd_BS,       Needs::Nothing, Resume::No,         BlockSaveFiles  },
    { "BL", "Blk load",   "-Block Load",        Chain::Ends,      End::Finish,     Cmd_BL,       Needs::Nothing, Resume::No,         BlockLoadFiles  },
    { "MX", "Msure X",    "-Measure X",         Chain::Ends,      End::Finish,     Cmd_MX,       Needs::Nothing, Resume::No,         NoFiles         },
    { "MY", "Msure Y",    "-Measure Y",         Chain::Ends,      End::Finish,     Cmd_MY,       Needs::Nothing, Resume::No,         NoFiles         },
    { "MD", "Msure dis",  "-Measure Distance",  Chain::Ends,      End::Finish,     Cmd_MD,       Needs::Nothing, Resume::No,         NoFiles         },
    { "MA", "Msure an",   "-Measure Angle",     Chain::Ends,      End::Finish,     Cmd_MA,       Needs::Nothing, Resume::No,         NoFiles         },
    { "AD", "Angle",      "-Angle Dimension",   Chain::Ends,      End::Finish,     Cmd_AD,       Needs::Nothing, Resume::No,         NoFiles         },
    { "AR", "Arc",        "-Arc",               Chain::Ends,      End::Finish,     Cmd_AR,       Needs::Nothing, Resume::No,         NoFiles         },
    { "ZI", "In",         "-Zoom In",           Chain::Keeps,     End::Prompt,     Cmd_ZI,       Needs::Nothing, Resume::Yes,        NoFiles         },
    { "ZO", "Out",        "-Zoom Out",          Chain::Keeps,     End::Prompt,     Cmd_ZO,       Needs::Nothing, Resume::Yes,        NoFiles         },
    { "ZA", "All",        "-Zoom All",          Chain::Keeps,     End::Prompt,     Cmd_ZA,       Needs::Nothing, Resume::Yes,        NoFiles         },
    { "ZW", "Zoom",       "-Zoom Window",       Chain::Ends,      End::Prompt,     Cmd_ZW,       Needs::Nothing, Resume::Yes,        NoFiles         },  // also "Window" in the Zoom menu
    { "TP", "Place",      "-Text Place",        Chain::Ends,      End::Finish,     Cmd_TP,       Needs::Nothing, Resume::No,         NoFiles         },
    { "TZ", "Size",       "-Text Size",         Chain::Ends,      End::Finish,     Cmd_TZ,       Needs::Nothing, Resume::No,         NoFiles         },  // also "Text siz"
    { "TA", "Angle",      "-Text Angle",        Chain::Ends,      End::Finish,     Cmd_TA,       Needs::Nothing, Resume::No,         NoFiles         },
    { "BA", "Blk angle",  "-Block Angle",       Chain::Ends,      End::Finish,     Cmd_BA,       Needs::Nothing, Resume::No,         NoFiles         },
    { "TW", "Width",      "-Text Width Factor", Chain::Ends,      End::Finish,     Cmd_TW,       Needs::Nothing, Resume::No,         NoFiles         },
    { "TL", "Line",       "-Text Line Spacing", Chain::Ends,      End::Finish,     Cmd_TL,       Needs::Nothing, Resume::No,         NoFiles         },
    { "PA", "Pan",        "-Pan",               Chain::Keeps,     End::Prompt,     Cmd_PA,       Needs::Nothing, Resume::Yes,        NoFiles         },
    { "NP", "Nrst poi",   "",                   Chain::Keeps,     End::Prompt,     Cmd_NP,       Needs::Nothing, Resume::No,         NoFiles         },  // and the right button
    { "RE", "Rectangl",   "-Rectangle",         Chain::Ends,      End::Finish,     Cmd_RE,       Needs::Nothing, Resume::No,         NoFiles         },
    { "FL", "Fillet",     "-Fillet",            Chain::BodyEnds,  End::Prompt,     Cmd_FL,       Needs::Nothing, Resume::No,         NoFiles         },
    { "XT", "Extend",     "-Extend",            Chain::BodyEnds,  End::Prompt,     Cmd_XT,       Needs::Nothing, Resume::No,         NoFiles         },
    { "SM", "Midpoint",   "-Snap Midpoint",     Chain::Keeps,     End::Prompt,     Cmd_SM,       Needs::Nothing, Resume::No,         NoFiles         },
    { "DX", "X-direct",   "-Dimension X",       Chain::Ends,      End::Finish,     Cmd_DX,       Needs::Nothing, Resume::No,         NoFiles         },
    { "DY", "Y-direct",   "-Dimension Y",       Chain::Ends,      End::Finish,     Cmd_DY,       Needs::Nothing, Resume::No,         NoFiles         },
    { "DA", "Aligned",    "-Dimension Aligned", Chain::Ends,      End::Finish,     Cmd_DA,       Needs::Nothing, Resume::No,         NoFiles         },
    { "DT", "Dim text",   "-Dimension Text",    Chain::Ends,      End::Finish,     Cmd_DT,       Needs::Nothing, Resume::No,         NoFiles         },
    { "PL", "Plot",       "-Plot",              Chain::Keeps,     End::Prompt,     Cmd_PL,       Needs::Nothing, Resume::No,         PlotFiles       },
    { "DZ", "Dwg resize", "-Drawing Resize",    Chain::Keeps,     End::Finish,     Cmd_DZ,       Needs::Nothing, Resume::No,         NoFiles         },
    { "SI", "Intersec",   "-Snap Intersection", Chain::Keeps,     End::PromptOnly, Cmd_SI,       Needs::Nothing, Resume::No,         NoFiles         },
    { "ZL", "Last",       "-Zoom Last",         Chain::Keeps,     End::Prompt,     Cmd_ZL,       Needs::Nothing, Resume::Yes,        NoFiles         },
    { "WE", "Erase",      "-Window Erase",      Chain::Ends,      End::Finish,     Cmd_WE,       Needs::Nothing, Resume::No,         NoFiles         },  // also "Win eras"
    { "TE", "Erase",      "-Text Erase",        Chain::Ends,      End::Finish,     Cmd_TE,       Needs::Nothing, Resume::No,         NoFiles         },  // also "Text era"
    { "EW", "Erse win",   "-Erase Window",      Chain::Ends,      End::Finish,     Cmd_EW,       Needs::Nothing, Resume::No,         NoFiles         },
    { "DD", "Draw dbl",   "-Double Draw",       Chain::Keeps,     End::Prompt,     Cmd_DD,       Needs::Nothing, Resume::No,         NoFiles         },
    { "TH", "Thicknes",   "-Thickness",         Chain::Keeps,     End::PromptOnly, Cmd_TH,       Needs::Nothing, Resume::No,         NoFiles         },
    { "OM", "Obj move",   "-Object Move",       Chain::Ends,      End::Finish,     Cmd_OM,       Needs::Nothing, Resume::No,         NoFiles         },
    { "WC", "Copy",       "-Window Copy",       Chain::Ends,      End::Finish,     Cmd_WC,       Needs::Nothing, Resume::No,         NoFiles         },
    { "WR", "Mirror",     "-Window Mirror",     Chain::Ends,      End::Finish,     Cmd_WR,       Needs::Nothing, Resume::No,         NoFiles         },
    { "WZ", "Resize",     "-Window Resize",     Chain::Ends,      End::Finish,     Cmd_WZ,       Needs::Nothing, Resume::No,         NoFiles         },
    { "BC", "Blk create", "-Block Create",      Chain::Ends,      End::Finish,     Cmd_BC,       Needs::Nothing, Resume::No,         NoFiles         },
    { "WM", "Move",       "-Window Move",       Chain::Ends,      End::Finish,     Cmd_WM,       Needs::Nothing, Resume::No,         NoFiles         },
    { "WO", "Rotate",     "-Window Rotate",     Chain::Ends,      End::Finish,     Cmd_WO,       Needs::Nothing, Resume::No,         NoFiles         },
    { "WS", "Stretch",    "-Window Stretch",    Chain::Ends,      End::Finish,     Cmd_WS,       Needs::Nothing, Resume::No,         NoFiles         },
    { "WG", "Change",     "-Window Change",     Chain::Ends,      End::Finish,     Cmd_WG,       Needs::Nothing, Resume::No,         NoFiles         },
    { "RC", "Rad copy",   "-Radial Copy",       Chain::Ends,      End::Finish,     Cmd_RC,       Needs::Nothing, Resume::No,         NoFiles         },
    { "WX", "Extend",     "-Window Extend",     Chain::Ends,      End::Finish,     Cmd_WX,       Needs::Nothing, Resume::No,         NoFiles         },
    { "S=", "Parallel",   "",                   Chain::Keeps,     End::Prompt,     Cmd_S_Equals, Needs::Nothing, Resume::No,         NoFiles         },  // the body appends "-Snap Parallel"
    { "S+", "Perpindi",   "",                   Chain::Keeps,     End::Prompt,     Cmd_S_Plus,   Needs::Nothing, Resume::No,         NoFiles         },  // the body appends "-Snap Perpendicular"
    { "MS", "",           "",                   Chain::Keeps,     End::Prompt,     Cmd_MS,       Needs::Nothing, Resume::No,         NoFiles         },  // a side-menu row's "ms"
    { "LH", "Layer Hide", "",                   Chain::Keeps,     End::Prompt,     Cmd_LH,       Needs::Nothing, Resume::No,         NoFiles         },
    { "LS", "Layer Sel",  "",                   Chain::Keeps,     End::Prompt,     Cmd_LS,       Needs::Nothing, Resume::No,         NoFiles         },
    { "CI", "Circle",     "-Circle",            Chain::BodyEnds,  End::Finish,     Cmd_CI,       Needs::Nothing, Resume::No,         NoFiles         },
    { "SC", "Center",     "-Snap Center",       Chain::Keeps,     End::PromptOnly, Cmd_SC,       Needs::Circles, Resume::No,         NoFiles         },
    { "TR", "Trim",       "-Trim",              Chain::Ends,      End::Finish,     Cmd_TR,       Needs::Nothing, Resume::No,         NoFiles         },
    { "LT", "Line type",  "-Line Type",         Chain::Keeps,     End::Prompt,     Cmd_LT,       Needs::Nothing, Resume::No,         NoFiles         },
    { "LC", "Line color", "-Line Color",        Chain::Keeps,     End::Prompt,     Cmd_LC,       Needs::Nothing, Resume::No,         NoFiles         },
    { "PO", "Polygon",    "-Polygon",           Chain::Ends,      End::Finish,     Cmd_PO,       Needs::Nothing, Resume::No,         NoFiles         },
    { "MF", "Menu flip",  "-Menu Flip",         Chain::Ends,      End::Finish,     Cmd_MF,       Needs::Nothing, Resume::No,         NoFiles         },
    { "BP", "Blk place",  "-Block Place",       Chain::Keeps,     End::Finish,     Cmd_BP,       Needs::Nothing, Resume::No,         ListsBlocks     },
    { "BU", "Blk unld",   "-Block Unload",      Chain::Ends,      End::Finish,     Cmd_BU,       Needs::Nothing, Resume::No,         ListsBlocks     },
    { "AP", "Arrow pt",   "-Arrow Pointer",     Chain::Ends,      End::Finish,     Cmd_AP,       Needs::Nothing, Resume::No,         NoFiles         },
    { "DU", "Dwg units",  "-Drawing Units",     Chain::Ends,      End::Finish,     Cmd_DU,       Needs::Nothing, Resume::No,         NoFiles         },
    { "SL", "Segm line",  "-Segment Line",      Chain::Ends,      End::Finish,     Cmd_SL,       Needs::Nothing, Resume::No,         NoFiles         },
    { "RT", "Read",       "-Read Text",         Chain::Ends,      End::Finish,     Cmd_RT,       Needs::Nothing, Resume::No,         NoFiles         },
    { "TD", "Date",       "-Text Date",         Chain::Ends,      End::Finish,     Cmd_TD,       Needs::Nothing, Resume::No,         NoFiles         },
    { "TT", "Time",       "-Text Time",         Chain::Ends,      End::Finish,     Cmd_TT,       Needs::Nothing, Resume::No,         NoFiles         },
    { "DP", "Dec places", "-Decimal Places",    Chain::Ends,      End::Finish,     Cmd_DP,       Needs::Nothing, Resume::No,         NoFiles         },
    { "FR", "Filet rad",  "-Fillet Radius",     Chain::Ends,      End::Finish,     Cmd_FR,       Needs::Nothing, Resume::No,         NoFiles         },
    { "CH", "Chamfer",    "-Chamfer",           Chain::Ends,      End::Finish,     Cmd_CH,       Needs::Nothing, Resume::No,         NoFiles         },
    { "DI", "Data in",    "-Data In",           Chain::Keeps,     End::Finish,     Cmd_DI,       Needs::Nothing, Resume::No,         DataInFiles     },
    { "RS", "Run script", "-Run Script",        Chain::Keeps,     End::Finish,     Cmd_RS,       Needs::Nothing, Resume::No,         ScriptFiles     },
    { "DO", "Data out",   "-Data Out",          Chain::Keeps,     End::Finish,     Cmd_DO,       Needs::Nothing, Resume::No,         NoFiles         },
    { "SH", "Shell",      "-Shell",             Chain::Keeps,     End::Finish,     Cmd_SH,       Needs::Nothing, Resume::No,         NoFiles         },
    { "RP", "Run Progo",  "-Run Program",       Chain::Keeps,     End::Finish,     Cmd_RP,       Needs::Nothing, Resume::No,         ProgramFiles    },
    { "CV", "Curve",      "-Curve",             Chain::Ends,      End::Finish,     Cmd_CV,       Needs::Nothing, Resume::No,         NoFiles         },
    { "PT", "Place text", "-Place Text",        Chain::Keeps,     End::Finish,     Cmd_PT,       Needs::Nothing, Resume::No,         NoFiles         },
    { "CA", "Calculator", "-Calculator",        Chain::Keeps,     End::Prompt,     Cmd_CA,       Needs::Nothing, Resume::No,         NoFiles         },
    { "DE", "Dim extend", "-Dim. Extend",       Chain::Keeps,     End::Prompt,     Cmd_DE,       Needs::Nothing, Resume::No,         NoFiles         },
    { "CS", "Conf save",  "-Config Save",       Chain::Keeps,     End::PromptOnly, Cmd_CS,       Needs::Nothing, Resume::No,         NoFiles         },
    { "CL", "Conf load",  "-Config Load",       Chain::Keeps,     End::PromptOnly, Cmd_CL,       Needs::Nothing, Resume::No,         NoFiles         },
};
// clang-format on

// The file columns hold what their dialogue needs and nothing else: a pattern and a reader
// only for a file list, a writer only for a save.
constexpr bool FileColumnsAgree()
{
    // The loop reads only the files column of each row. It does not look at codes, so a code
    // entered twice passes this check, and the lookups further down settle it by table order.
    for (const CommandRow& row : Commands) {
        // Bound by reference to the row's own Files value, the same one that a body such as Cmd_RP
        // names when it calls FileCommand with ProgramFiles. A misfit found here is therefore a
        // misfit in that shared constant, and correcting it there corrects both uses.
        const Files& f = row.files;
        // Held as a bool so that the condition below can compare it directly with the emptiness of
        // the pattern, which covers both directions of that rule in one test.
        const bool picks = f.use == FileUse::Picks;
        // Three separate misfits are joined here. The equality is true when a picking row has an
        // empty pattern (true == true) and when a row that does not pick carries one (false ==
        // false); a picking row with a pattern gives true == false and passes. The reader and
        // writer tests work in one direction only: a reader on a row that does not pick, or a
        // writer on a row that does not save, is refused, but a picking row with a null reader or
        // a saving row with a null writer gets through.
        if (picks == (f.pattern[0] == 0) || (!picks && f.reader != nullptr) ||
            (f.use != FileUse::Saves && f.writer != nullptr)) {
            // The first misfit settles the answer for the whole table, and the result does not say
            // which row it was. After a failed build, look first at the row or Files constant
            // changed last.
            return false;
        }
    }
    return true;
}
// The check costs nothing at run time: the table and the function are both constexpr, so the
// compiler walks the rows itself and a misfit stops the build of this file. This holds only while
// every column stays a constant expression; a Files value filled in at start-up could not be used
// in a row. The function has to stay below the table, and this assertion below the function,
// because each needs the complete definition of the one before it.
static_assert(FileColumnsAgree(), "a row's file columns fit its file dialogue");

}  // namespace

// Gives other units a read-only view of a table that is otherwise private to this file. The array
// has static storage, so the span, and a pointer or reference to a row taken from it, stays valid
// for the whole run and is never to be freed.
std::span<const CommandRow> CommandTable()
{
    // The span takes its length from the array type, and the array takes its size from its
    // initialiser, so a row can be added or removed without a count to keep in step. Nothing is
    // copied.
    return Commands;
}

// Looks at the code alone and not at the state of the drawing, which is why it takes no Program.
// With no lines drawn, FindRow("ER") still returns the Erase Last row, while FindCommand(p, "ER")
// returns null. A caller that means to run the row has to ask RowRuns as well.
const CommandRow* FindRow(std::string_view code)
{
    // A plain scan from the top. The element must be taken by reference, because the address of a
    // by-value copy would dangle as soon as the function returned it.
    for (const CommandRow& row : Commands) {
        // The comparison is made on string_view, so it covers the whole text and its case: "qu"
        // and "QUI" both miss the row "QU", and an empty code misses every row. The caller's text
        // needs no terminating zero, but row.code does, and it must not be null, since its length
        // is found by reading up to that zero.
        if (code == row.code) {
            // Returns the address of the table's own row, so two lookups of the same code give the
            // same pointer. If a code had several rows, the later ones could not be reached
            // through this function.
            return &row;
        }
    }
    // Null is the normal answer for a code outside the table, such as a mistyped one, so callers
    // test for it before they use the row.
    return nullptr;
}

// The one place where a row's conditions are decided. It changes nothing in the Program, and its
// answer holds only for the moment of the call: erasing or loading a drawing may change the
// counts, so the result should be asked for again and not kept.
bool RowRuns(const Program& p, const CommandRow& row)
{
    // Tested before the needs, because no content of the drawing can make a null function pointer
    // callable. Every row now in the table names a body, so this matters for rows added ahead of
    // their command.
    if (row.body == NotBuilt) {
        return false;
    }
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a value is added to Needs.
    switch (row.needs) {
    case Needs::Lines:
        // The count takes in every used slot of the line store. The text save walks 1 to LineCount
        // and skips entries whose Layer is zero or less, so a count above zero does not promise a
        // line on a positive layer. ER, OE and OG depend on this case, and their bodies still have
        // to cope with finding no suitable line.
        return p.lines.LineCount > 0;
    case Needs::Circles:
        // For whole numbers this is the same test as the one for lines: 0 circles refuses the row
        // and 1 admits it. Only SC asks for it.
        return p.circles.CircleCount >= 1;
    case Needs::Nothing:
        break;
    }
    // Reached from Needs::Nothing, and also by any value of Needs that has no case above. A new
    // need without its own case would therefore let its rows run unconditionally.
    return true;
}

// Joins the code match to RowRuns, so the result is a row whose body can be called at once. The
// Program is needed for the counts that RowRuns reads.
const CommandRow* FindCommand(const Program& p, std::string_view code)
{
    // The order of the rows matters here when a code has more than one. A row with a need has to
    // stand above a fallback that needs nothing; the other way round, the fallback would win every
    // time and the row below it would never be chosen.
    for (const CommandRow& row : Commands) {
        // The code is compared first, so RowRuns is asked only about matching rows. A match that
        // cannot run does not end the search: with LineCount at 0, "ER" matches its row, RowRuns
        // answers false, and the scan goes on to the end of the table.
        if (code == row.code && RowRuns(p, row)) {
            return &row;
        }
    }
    // Null covers two cases that the caller cannot tell apart from here: a code outside the table,
    // and a known code whose row cannot run now. Where the difference matters, FindRow followed by
    // RowRuns shows it.
    return nullptr;
}

