// Whole-program sessions through the headless host, and the reference-picture check.
#include "support/session.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <png.h>

#include "dump.h"
#include "frame/frame.h"
#include "platform/host_script.h"
#include "platform/png.h"

namespace fs = std::filesystem;

// Makes a uniquely named folder and keeps its path. If that fails, the test is marked failed and
// path stays empty, which the destructor takes as nothing to remove.
TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "plandor-session-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable copy that ends in a NUL.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a temporary folder: " << std::strerror(errno);
        return;
    }
    path = buffer.data();
}

TempDir::~TempDir()
{
    // path is empty after a failed creation or a move. The error_code form keeps a failed removal
    // from throwing out of a destructor.
    if (!path.empty()) {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
}

TempDir::TempDir(TempDir&& other) noexcept : path(std::move(other.path))
{
    // A moved-from string may still hold its text; left there, the old object's destructor would
    // delete the folder the new one now owns.
    other.path.clear();
}

TraceCapture::TraceCapture(Platform& platform) : sys(platform), file(std::tmpfile())
{
    sys.trace.file = file;
}

TraceCapture::~TraceCapture()
{
    // Detached before the close, so the platform never holds a closed stream. The trace ends up
    // off, whatever it was set to before the capture.
    sys.trace.file = nullptr;
    if (file != nullptr) {
        std::fclose(file);
    }
}

// Reads back the whole trace through the same stream that is being written. The flush comes first,
// and the write position gives the number of bytes to read.
std::vector<std::string> TraceCapture::Lines()
{
    std::vector<std::string> lines;
    if (file == nullptr) {
        return lines;
    }
    std::fflush(file);
    long end = std::ftell(file);
    std::string text(static_cast<size_t>(end), '\0');
    std::rewind(file);
    size_t got = std::fread(text.data(), 1, text.size(), file);
    text.resize(got);
    // Back to the end, so that later trace lines are appended; C also requires a reposition
    // between reading a stream and writing to it again.
    std::fseek(file, 0, SEEK_END);
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

int Session::CountPixels(int colour, int x1, int y1, int x2, int y2) const
{
    int count = 0;
    // Clipped to the screen: x from -5 to 3 counts columns 0 to 3. Corners given in reverse order
    // count nothing.
    for (int y = std::max(y1, 0); y <= std::min(y2, ScreenHeight - 1); ++y) {
        for (int x = std::max(x1, 0); x <= std::min(x2, ScreenWidth - 1); ++x) {
            count += Pixel(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

bool Session::Traced(std::string_view line) const
{
    for (const std::string& t : trace) {
        if (t == line) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> Session::TraceWith(std::string_view prefix) const
{
    std::vector<std::string> found;
    for (const std::string& t : trace) {
        // substr stops at the end of a line shorter than the prefix, so such a line just doesn't
        // match.
        if (std::string_view(t).substr(0, prefix.size()) == prefix) {
            found.push_back(t);
        }
    }
    return found;
}

// A missing file gives an empty string, the same as an empty file.
std::string Session::ReadFile(const std::string& name) const
{
    std::ifstream in(Path(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json Session::DumpFile(const std::string& name) const
{
    std::string text = ReadFile(name);
    // Without exceptions a parse error gives a discarded value, so a missing or malformed dump
    // fails the test here and the caller still gets an object back.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        ADD_FAILURE() << "no dump in " << Path(name);
    }
    return parsed;
}

namespace {

void PlaceFiles(const Session& s, const SessionOptions& options)
{
    // Worked on as a copy because emplace adds the default only where the test gave no such file.
    std::map<std::string, std::string> files = options.files;
    // An empty configuration keeps the values a test prepared; a test of the file gives its own.
    files.emplace("config.fil", "");
    for (const auto& [name, contents] : files) {
        fs::path path = fs::path(s.dir.path) / name;
        // A name may contain folders, which must exist before the stream can open the file.
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << contents;
    }
}

// A run ends by a RunEnded exception, from StartUp or MainLoop, that carries the exit status; an
// ordinary return from MainLoop counts as a test failure.
void RunToEnd(Session& s)
{
    try {
        StartUp(*s.program);
        MainLoop(*s.program);
        ADD_FAILURE() << "the main loop returned";
    } catch (const RunEnded& end) {
        s.status = end.status;
    }
    s.failure = s.host->failure;
}

} // namespace

Session RunSession(const std::string& script, const SessionOptions& options)
{
    Session s;
    PlaceFiles(s, options);
    std::vector<ScriptEvent> events;
    std::string error;
    // The title screen waits for a key; a session starts after it unless it asks otherwise.
    std::string full = options.passTitle ? "key space\n" + script : script;
    // On a bad script the Session comes back with status 2 and without host, platform or program,
    // so p(), Screen() and Pixel() must not be used on it.
    if (!ParseScript(full, s.dir.path, events, error)) {
        ADD_FAILURE() << "unusable session script: " << error;
        s.status = 2;
        return s;
    }
    s.host = std::make_unique<ScriptHost>(std::move(events));
    s.sys = std::make_unique<Platform>(*s.host);
    s.sys->workDir = s.dir.path;
    s.sys->ems.present = options.emsPages > 0;
    s.sys->ems.freePages = options.emsPages;
    s.program = std::make_unique<Program>(*s.sys);
    Program& p = *s.program;
    // The reference stays good when the Session is moved, since the Program lives on the heap and
    // only its pointer changes hands.
    s.host->writeDump = [&p](const std::string& path, std::string& err) { return WriteDump(p, path, err); };
    s.host->writeScreenshot = [&p](const std::string& path, std::string& err) {
        return WritePng(p.sys.screen, path, err);
    };
    if (options.prepare) {
        options.prepare(p);
    }
    if (options.trace) {
        // Starts after prepare, so nothing that step traces is kept. The lines must be copied out
        // before the capture closes its file.
        TraceCapture capture(*s.sys);
        RunToEnd(s);
        s.trace = capture.Lines();
    } else {
        RunToEnd(s);
    }
    s.dump = nlohmann::json::parse(DumpJson(p));
    return s;
}

bool ReadPng(const std::string& path, Framebuffer& screen, std::string& error)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        error = path + ": " + image.message;
        return false;
    }
    if (image.width != ScreenWidth || image.height != ScreenHeight) {
        error = path + " is " + std::to_string(image.width) + " x " + std::to_string(image.height);
        // Needed only on this path: png_image_finish_read releases the image itself, whether it
        // succeeds or not.
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
        error = path + ": " + image.message;
        return false;
    }
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
        // Packed as 0xRRGGBB to compare with the palette: red 170, green 0, blue 0 gives 0xAA0000.
        std::uint32_t colour = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
        int index = 0;
        while (index < 16 && VgaPalette[index] != colour) {
            ++index;
        }
        if (index == 16) {
            // The pixel number turned back into a place: with a width of 640, pixel 1290 is (10,
            // 2). Pixels before it have already been stored in screen.
            error = path + " has a colour outside the VGA palette at (" + std::to_string(i % ScreenWidth) + ", " +
                    std::to_string(i / ScreenWidth) + ")";
            return false;
        }
        screen.pixels[i] = static_cast<std::uint8_t>(index);
    }
    return true;
}

void ExpectScreenMatches(const Framebuffer& screen, const std::string& expectedPng, const char* file, int line)
{
    fs::path expected(expectedPng);
    if (expected.is_relative()) {
        expected = fs::path(PLANDOR_TEST_DIR).parent_path() / expected;
    }
    // chain.png gives chain.out.png and chain.diff.png in the same folder.
    fs::path stem = expected;
    stem.replace_extension();
    std::string outPath = stem.string() + ".out.png";
    std::string diffPath = stem.string() + ".diff.png";
    std::string error;
    auto reference = std::make_unique<Framebuffer>();
    if (!ReadPng(expected.string(), *reference, error)) {
        std::string written;
        WritePng(screen, outPath, written);
        ADD_FAILURE_AT(file, line) << "no reference picture (" << error << "); the screen is in " << outPath << " " << written;
        return;
    }
    auto diff = std::make_unique<Framebuffer>();
    int differing = 0;
    int firstX = -1, firstY = -1;
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) {
        bool same = screen.pixels[i] == reference->pixels[i];
        // Matching pixels are drawn in colour 8, or 0 where the screen is 0, so the picture stays
        // recognisable behind the differences in 12.
        diff->pixels[i] = same ? (screen.pixels[i] != 0 ? 8 : 0) : 12;
        // The count goes up only for differing pixels, and its old value is 0 only at the first of
        // them, whose place is kept for the message.
        if (!same && differing++ == 0) {
            firstX = i % ScreenWidth;
            firstY = i / ScreenWidth;
        }
    }
    // A match writes no pictures, and those left by an earlier failure stay where they are.
    if (differing == 0) {
        return;
    }
    if (!WritePng(screen, outPath, error) || !WritePng(*diff, diffPath, error)) {
        ADD_FAILURE_AT(file, line) << error;
    }
    ADD_FAILURE_AT(file, line) << differing << " pixels differ from " << expected.string() << ", the first at (" << firstX << ", "
                  << firstY << "): screen " << int(screen.At(firstX, firstY)) << ", reference "
                  << int(reference->At(firstX, firstY)) << "; see " << outPath << " and " << diffPath;
}
