// The pop-up file picker: a box at the left of the screen listing 18 names a page, the
// files a command reads or the loaded block names, chosen with the pointer or typed.
#include <cmath>

#include "files/files.h"
#include "frame/prompt_input.h"
#include "frame/prompt_line.h"
#include "numbers.h"
#include "platform/dir.h"
#include "platform/keyboard.h"
#include "platform/kit.h"
#include "platform/pointer.h"
#include "program.h"
#include "shared.h"

namespace {

constexpr int PageRows = 18;
constexpr std::size_t RowLetters = 8;  // what a row holds inside the box
constexpr int MoreRow = 19;
constexpr int ExitRow = 20;

struct Picker {
    std::vector<std::string> entries;  // slot 0 unused
    std::vector<std::string> files;    // the host's spelling of each entry of a file list
    int count = 0;
    int pages = 0;
    int page = 1;
    int x0 = 2;
    std::string pattern;
    bool plotList = false;
    BlockBuffer saved;
};

// How the wait in one row ended.
enum class RowEnd { Left, Right, Leave, Typed, Abandoned };
struct Choice {
    RowEnd outcome = RowEnd::Left;
    int row = 1;
    std::string typed;
};

std::string TrimBlanks(const std::string& text)
{
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

std::vector<std::string> LoadedBlockNames(const Program& p)
{
    std::vector<std::string> names;
    for (const Block& block : p.blocks.blocks) {
        if (!block.name.empty()) {
            names.push_back(UpperCase(block.name) + ".");
        }
    }
    return names;
}

int RowAt(int y)
{
    const int row = (y - 5) / 10;
    return row < 1 ? 1 : (row > ExitRow ? ExitRow : row);
}

const std::string& EntryOfRow(const Picker& picker, int row)
{
    return picker.entries[(picker.page - 1) * PageRows + row];
}

// The row's text in the given colour; the "More." row of plot lists is drawn twice.
void DrawRowText(Program& p, const Picker& picker, int row, int colour)
{
    const int x = picker.x0 + 5;
    const int y = 10 * row + 6;
    if (row <= PageRows) {
        const std::string label = PickerLabel(EntryOfRow(picker, row));
        if (!label.empty()) {
            DrawText(p.sys, label, x, y, 0, colour);
        }
    } else if (row == MoreRow) {
        if (picker.plotList) {
            DrawText(p.sys, "More." + picker.pattern.substr(2, 3), x, y, 0, colour);
        }
        DrawText(p.sys, "More." + picker.pattern.substr(0, 3), x, y, 0, colour);
    } else {
        DrawText(p.sys, "Exit", x, y, 0, colour);
    }
}

void DrawHighlight(Program& p, const Picker& picker, int row, bool on)
{
    DrawBox(p.sys, picker.x0 + 2, 10 * row + 5, picker.x0 + 68, 10 * row + 14, on ? 7 : 1, -1);
    DrawRowText(p, picker, row, on ? 1 : 7);
}

// The box with its shadow and outline, the page's names, "More." and "Exit"; the pointer
// confined to the box at its top-left corner.
void DrawPage(Program& p, const Picker& picker)
{
    const int x0 = picker.x0;
    DrawBox(p.sys, x0 + 5, 19, x0 + 74, 221, 7, -1);
    DrawBox(p.sys, x0, 14, x0 + 69, 216, 1, -1);
    DrawBox(p.sys, x0 + 1, 14, x0 + 69, 216, 15, 0);
    for (int row = 1; row <= ExitRow; ++row) {
        DrawRowText(p, picker, row, 7);
    }
    SetPointerRange(p.sys, AxisHorizontal, x0 + 1, x0 + 69);
    SetPointerRange(p.sys, AxisVertical, 15, 214);
    MovePointer(p.sys, x0 + 1, 15);
}

void ClosePicker(Program& p, const Picker& picker)
{
    RestoreBlock(p.sys, picker.x0, 14, picker.saved, 0);
    SetPointerRange(p.sys, AxisHorizontal, 0, ScreenRight);
    SetPointerRange(p.sys, AxisVertical, 14, p.screen.StatusTop + 1);
    ShowPointer(p.sys);
}

// A typed key opens the prompt-line input with that key; Enter counts as a click.
Choice TypeName(Program& p, const std::string& key)
{
    PromptAnswer answer;
    answer.firstKey = key;
    answer.question = "File name " + key;
    answer.kind = AnswerKind::Value;
    PromptInput(p, answer);
    Choice choice;
    choice.outcome = answer.cancelled ? RowEnd::Abandoned : RowEnd::Typed;
    choice.typed = answer.typed;
    return choice;
}

// The buttons of a press, once they change again (the release).
RowEnd WaitRelease(Program& p, int pressed)
{
    WaitForRelease(p, pressed);
    return (pressed & ButtonMiddle) != 0 ? RowEnd::Leave
         : (pressed & ButtonRight) != 0  ? RowEnd::Right
                                         : RowEnd::Left;
}

// Highlights the row under the pointer, following it from row to row, until a button, Esc
// or a typed name ends the wait. The middle button, like Esc, leaves. placedRow: the row
// the pointer was just put on, lit before the pointer is read (0: none, read first).
Choice ChooseRow(Program& p, const Picker& picker, int placedRow)
{
    Choice choice;
    int row = placedRow;
    if (row != 0) {
        DrawHighlight(p, picker, row, /*on=*/true);
    }
    for (;;) {
        int x = 0, y = 0, buttons = 0;
        ReadPointer(p.sys, x, y, buttons);
        if (RowAt(y) != row) {
            if (row != 0) {
                DrawHighlight(p, picker, row, /*on=*/false);
            }
            row = RowAt(y);
            DrawHighlight(p, picker, row, /*on=*/true);
        }
        choice.row = row;
        if (buttons != 0) {
            choice.outcome = WaitRelease(p, buttons);
            break;
        }
        const std::string key = InKey(p.sys);
        if (key == std::string(1, KeyEsc)) {
            choice.outcome = RowEnd::Leave;
            break;
        }
        if (!key.empty()) {
            choice = TypeName(p, key);
            if (choice.outcome == RowEnd::Abandoned) {
                return choice;
            }
            break;
        }
    }
    DrawHighlight(p, picker, row, /*on=*/false);
    return choice;
}

// The host file behind each entry: the listed names that read the same in capitals are
// handed out in the host's order, so twins that differ only in case each keep their own
// row and the file picked is the file opened.
std::vector<std::string> HostSpellings(const std::vector<std::string>& entries, const std::vector<std::string>& listed)
{
    std::vector<std::string> files(entries.size());
    std::vector<bool> taken(listed.size(), false);
    for (std::size_t e = 1; e < entries.size() && !entries[e].empty(); ++e) {
        for (std::size_t l = 0; l < listed.size(); ++l) {
            if (!taken[l] && UpperCase(listed[l]) == entries[e]) {
                taken[l] = true;
                files[e] = listed[l];
                break;
            }
        }
    }
    return files;
}

Picker MakePicker(Program& p, const Files& files)
{
    Picker picker;
    std::vector<std::string> names;
    std::vector<std::string> listed;
    const bool listsFiles = files.use == FileUse::Picks;
    if (listsFiles) {
        picker.pattern = files.pattern;
        picker.plotList = files.listing == Listing::Plots;
        listed = ListFiles(p.sys, picker.pattern);
        // Directory names read in capitals, as DOS keeps them, whatever the host's spelling.
        for (const std::string& file : listed) {
            names.push_back(UpperCase(file));
            // Programs need no extension here: a name without one is shown as "NAME.", which
            // names it without an extension as DOS reads it.
            if (files.listing == Listing::Programs && file.find('.') == std::string::npos) {
                names.back() = TrimBlanks(names.back()) + ".";
            }
        }
    } else {
        picker.x0 = 67;
        names = LoadedBlockNames(p);
    }
    picker.count = static_cast<int>(names.size());
    picker.pages = PickerPages(picker.count);
    picker.entries = PickerEntries(std::move(names), listsFiles ? EntryOrder::Sorted : EntryOrder::AsGiven);
    if (listsFiles) {
        picker.files = HostSpellings(picker.entries, listed);
    }
    return picker;
}

// Turns pages and skips empty rows until a choice closes the picker.
Choice RunPicker(Program& p, Picker& picker)
{
    HidePointer(p.sys);
    SaveBlock(p.sys, picker.x0, 14, picker.x0 + 75, 222, picker.saved);
    DrawPage(p, picker);
    int placedRow = RowAt(15);  // DrawPage puts the pointer on the first row
    for (;;) {
        const Choice choice = ChooseRow(p, picker, placedRow);
        placedRow = 0;
        const bool turn = choice.outcome == RowEnd::Right ||
                          (choice.outcome == RowEnd::Left && choice.row == MoreRow);
        if (turn) {
            picker.page = picker.page >= picker.pages ? 1 : picker.page + 1;
            DrawPage(p, picker);
            placedRow = RowAt(15);
            continue;
        }
        const bool emptyRow = choice.outcome == RowEnd::Left && choice.row <= PageRows &&
                              EntryOfRow(picker, choice.row).empty();
        if (emptyRow) {
            continue;
        }
        ClosePicker(p, picker);
        return choice;
    }
}

}  // namespace

void ReadPickedDrawing(Program& p, const std::string& picked, bool typed)
{
    const std::string name = typed ? picked + ".DWG" : picked;
    const bool exists = FileExists(p.sys, name);
    if (exists && LoadDrawing(p, name)) {
        return;
    }
    if (exists) {
        p.drawing.RefusedFile = name;  // DL says so once the picker is gone
        return;
    }
    const std::string message = "File (" + name + ")" + " not found";
    PromptMessage(p, message, Colour::Yellow, PromptRow::Question, PointerAround::Keep);
    WaitKey(p.sys);
    PromptMessage(p, message, Colour::Black, PromptRow::Question, PointerAround::Keep);
}

std::vector<std::string> PickerEntries(std::vector<std::string> names, EntryOrder order)
{
    const int count = static_cast<int>(names.size());
    const int m = count < PageRows ? PageRows : count;
    std::vector<std::string> entries(static_cast<std::size_t>(m + PageRows - m % PageRows) + 1);
    for (int i = 0; i < count; ++i) {
        entries[i + 1] = std::move(names[i]);
    }
    if (order == EntryOrder::AsGiven) {
        return entries;
    }
    // Diminishing-gap insertion sort by character code.
    for (int gap = count / 2; gap > 0; gap /= 2) {
        for (int i = 1; i <= count - gap; ++i) {
            for (int j = i; j >= 1 && entries[j] > entries[j + gap]; j -= gap) {
                std::swap(entries[j], entries[j + gap]);
            }
        }
    }
    return entries;
}

int PickerPages(int count)
{
    return static_cast<int>(std::floor(count / 18.0 + 0.9999));
}

std::string PickerLabel(const std::string& entry)
{
    const std::size_t stop = entry.find('.');
    return stop == std::string::npos ? std::string() : entry.substr(0, stop < RowLetters ? stop : RowLetters);
}

namespace {

PickedName PickFrom(Program& p, const Files& files)
{
    PickedName picked;
    Picker picker = MakePicker(p, files);
    const Choice choice = RunPicker(p, picker);
    if (choice.outcome == RowEnd::Leave || choice.outcome == RowEnd::Abandoned) {
        picked.end = PickEnd::Escaped;
        return picked;
    }
    if (choice.outcome == RowEnd::Left && choice.row == ExitRow) {
        return picked;
    }
    picked.end = PickEnd::Chosen;
    picked.typed = choice.outcome == RowEnd::Typed;
    // A typed name is upper-cased as DOS would; a listed file keeps its own name, so that
    // it is the file opened.
    const std::size_t index = static_cast<std::size_t>((picker.page - 1) * PageRows + choice.row);
    if (picked.typed) {
        picked.name = UpperCase(choice.typed);
    } else if (files.use == FileUse::Picks && index < picker.files.size() && !picker.files[index].empty()) {
        picked.name = TrimBlanks(picker.files[index]);
    } else {
        picked.name = UpperCase(TrimBlanks(EntryOfRow(picker, choice.row)));
    }
    if (files.use == FileUse::PicksBlock) {
        picked.name = picked.name.substr(0, picked.name.find('.'));
    }
    return picked;
}

}  // namespace

PickedName PickFile(Program& p, const Files& files)
{
    if (files.use != FileUse::Picks && files.use != FileUse::PicksBlock) {
        return {};
    }
    return PickFrom(p, files);
}

PickedName PickBlockName(Program& p)
{
    return PickFrom(p, ListsBlocks);
}
