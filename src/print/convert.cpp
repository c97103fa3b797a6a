// The conversions of the command line: each input read into a fresh drawing of a run
// without a window or input, then written as asked. Nothing here opens the display.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "files/dxf_read.h"
#include "files/files.h"
#include "platform/dir.h"
#include "platform/host_script.h"
#include "platform/platform.h"
#include "print/print.h"
#include "program.h"
#include "store/store.h"

namespace {

namespace fs = std::filesystem;

std::string UpperName(const std::string& file)
{
    std::string name = file.substr(0, file.find('.'));
    for (char& c : name) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

bool EndsWithDxf(const std::string& file)
{
    return FormatOfName(file) == ExportFormat::Dxf;
}

// The input file's bytes must be at hand before a reader that tells its refusals on the
// screen runs: a run without input ends at its first wait for a key.
bool Readable(const std::string& path, std::string& error)
{
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        error = "no such file";
        return false;
    }
    if (!fs::is_regular_file(path, ec)) {
        error = "not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

bool ReadDxfInput(Program& p, const std::string& path, const std::string& name, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const DxfStatus status = ReadDxfText(bytes).status;
    if (status != DxfStatus::Read) {
        error = status == DxfStatus::Binary ? "a binary DXF file, which is not read" : "a damaged DXF file";
        return false;
    }
    return ImportDxf(p, name);
}

// Reads the input into the fresh drawing of p; false with the reason in error.
bool ReadInput(Program& p, const ConvertJob& job, const std::string& path, std::string& error)
{
    if (!Readable(path, error)) {
        return false;
    }
    const std::string name = fs::path(path).filename().string();
    try {
        if (job.plot) {
            ImportPlot(p, name, /*typed=*/false);
        } else if (EndsWithDxf(name)) {
            if (!ReadDxfInput(p, path, name, error)) {
                return false;
            }
        } else {
            bool whole = false;
            if (!ReadDrawing(p, name, whole)) {
                error = "cannot be read";
                return false;
            }
            if (!whole) {
                error = "a damaged drawing file (it ends before its records do)";
                return false;
            }
        }
    } catch (const RunEnded&) {
        error = "cannot be read";
        return false;
    }
    p.drawing.DrawingName = UpperName(name);
    return true;
}

std::string OutputPath(const ConvertJob& job, const std::string& input)
{
    if (job.outputDir.empty()) {
        return job.output;
    }
    const char* extension = job.thumbnailSize > 0 ? "png" : FormatExtension(job.format);
    return (fs::path(job.outputDir) / fs::path(input).stem()).string() + "." + extension;
}

bool ConvertOne(const ConvertJob& job, const std::string& input)
{
    ScriptHost host({});
    auto sys = std::make_unique<Platform>(host);
    std::error_code ec;
    fs::path absolute = fs::absolute(input, ec);
    sys->workDir = absolute.parent_path().string();
    // A name in another case than the file's is found as the program finds its DOS names.
    if (!fs::exists(absolute, ec)) {
        absolute = HostPath(*sys, absolute.filename().string());
    }
    auto p = std::make_unique<Program>(*sys);
    // The expanded memory of a normal run, so that a drawing with a full text store fits.
    DetectExpandedMemory(*p);
    // The font alone: the character log of a text command would be a file in the input's folder.
    p->textFiles.font.open(DataFilePath(*sys, "text.fnt"), std::ios::in | std::ios::binary);
    std::string error;
    if (!ReadInput(*p, job, absolute.string(), error)) {
        std::fprintf(stderr, "plandor: %s: %s\n", input.c_str(), error.c_str());
        return false;
    }
    const std::string output = OutputPath(job, input);
    bool written = false;
    if (job.thumbnailSize > 0) {
        const std::string png = RenderThumbnail(*p, job.thumbnailSize, error);
        written = !png.empty() && ReplaceFile(output, png);
        if (!written && error.empty()) {
            error = "cannot write " + output;
        }
    } else {
        const ExportFormat format = job.outputDir.empty() ? FormatOfName(output).value_or(job.format) : job.format;
        written = ExportDrawing(*p, output, format, job.options, error);
    }
    if (!written) {
        std::fprintf(stderr, "plandor: %s: %s\n", input.c_str(), error.c_str());
    }
    return written;
}

}  // namespace

int RunConversions(const ConvertJob& job)
{
    if (!job.outputDir.empty()) {
        std::error_code ec;
        if (!fs::is_directory(job.outputDir, ec)) {
            const char* why = fs::exists(job.outputDir, ec) ? "is not a folder" : "does not exist";
            std::fprintf(stderr, "plandor: %s %s\n", job.outputDir.c_str(), why);
            return 1;
        }
    }
    bool all = true;
    // Two inputs of one name in different folders would give one output: the first keeps it.
    std::set<std::string> outputs;
    for (const std::string& input : job.inputs) {
        const std::string output = OutputPath(job, input);
        if (!outputs.insert(output).second) {
            std::fprintf(stderr, "plandor: %s: not converted, %s is another input's output\n", input.c_str(),
                         output.c_str());
            all = false;
            continue;
        }
        all = ConvertOne(job, input) && all;
    }
    return all ? 0 : 1;
}
