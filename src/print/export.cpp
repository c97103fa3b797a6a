// Writing a print: the drawing in any output format through the replace-file service, and
// PF, the drawing as NAME.PDF beside it from inside the program.
#include <cstdio>

#include "files/files.h"
#include "frame/prompt_line.h"
#include "platform/clock.h"
#include "platform/dir.h"
#include "print/print.h"
#include "program.h"
#include "shared.h"

// Builds the whole output in memory and only then hands it to ReplaceFile, so a rendering that
// fails never reaches the file on disk. Command-line conversions call ExportDrawing directly and
// get the reason back in error. PF arrives through FileCommand, with WritePdfAs as the save action
// inside PdfFiles, and tells the result on the prompt line.
bool ExportDrawing(Program& p, const std::string& hostPath, ExportFormat format, const PrintOptions& options,
                   std::string& error)
{
    std::string content;
    switch (format) {
    case ExportFormat::Dxf:
        content = EncodeDxf(p);
        break;
    case ExportFormat::Plot:
        content = EncodePlot(p);
        break;
    case ExportFormat::Pdf:
    case ExportFormat::Svg:
    case ExportFormat::Png:
        content = RenderDrawing(p, format, options, error);
        // Empty content is the renderer's sign of failure, and error already holds its message.
        if (content.empty()) {
            return false;
        }
        break;
    }
    if (!ReplaceFile(hostPath, content)) {
        error = "cannot write " + hostPath;
        return false;
    }
    return true;
}

void WritePdfAs(Program& p, const std::string& name)
{
    const std::string fileName = name + ".PDF";
    PrintOptions options;
    const CivilTime now = Now(p.sys);
    char date[16];
    // For fields that are not negative the remainders bound the width: 4 + 2 + 2 digits and two
    // hyphens, 10 characters in a buffer of 16.
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.year % 10000, now.month % 100, now.day % 100);
    options.date = date;
    std::string error;
    if (!ExportDrawing(p, HostPath(p.sys, fileName), ExportFormat::Pdf, options, error)) {
        ReportSaveFailure(p, fileName);
        return;
    }
    const std::string message = "Written (" + fileName + ")";
    PromptMessage(p, message, Colour::White, PromptRow::Question, PointerAround::Keep);
    Pause(p.sys, 1.0);
    // The same text in black on the same row takes the message away again.
    PromptMessage(p, message, Colour::Black, PromptRow::Question, PointerAround::Keep);
}

Outcome Cmd_PF(Program& p)
{
    return FileCommand(p, PdfFiles);
}
