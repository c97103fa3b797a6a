// Whole-program sessions for tests, and small helpers for platform tests.
//
// RunSession runs a script through the headless host in-process, in a fresh temporary
// working directory (removed with the Session), from StartUp through MainLoop until the
// input is over or QU ends the run. Everything stays at hand afterwards:
//
//     Session s = RunSession("key space\nclick left 100 100\nclick left 200 150\nclick middle\n");
//     EXPECT_EQ(s.dump["line_count"], 1);             // the dump at the end, as JSON
//     EXPECT_TRUE(s.Traced("SetVideoMode 18"));       // one exact trace line
//     EXPECT_EQ(s.Pixel(150, 125), 15);               // palette index of a screen pixel
//     EXPECT_EQ(s.p().lines.LineCount, 1);            // the Program itself
//     ExpectScreenMatches(s.Screen(), "tests/session/lines/chain.png");
//
// Options: files to place in the working directory first, expanded-memory pages (0: no
// manager), the trace off, and a step that prepares the fresh Program before StartUp:
//
//     SessionOptions options;
//     options.files["house.dwg"] = HouseBytes();
//     options.emsPages = 0;
//     Session s = RunSession("type DL\n...", options);
// A
// script's own "dump mid.json" / "screenshot mid.png" land in the working directory; read
// them with s.DumpFile("mid.json") or s.Path("mid.png").
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/host_script.h"
#include "platform/speaker.h"
#include "program.h"
#include "support/test_host.h"

struct SessionOptions {
    int emsPages = 256;                               // 0: no expanded-memory manager
    std::map<std::string, std::string> files;         // name -> contents, in the working directory;
                                                      // "config.fil" is empty unless given
    bool trace = true;
    std::function<void(Program&)> prepare;            // runs on the fresh Program before StartUp
    bool passTitle = true;                            // a Space passes the title screen first
};

// A folder under the system's temporary directory, removed with its contents at the end.
struct TempDir {
    TempDir();
    ~TempDir();
    TempDir(TempDir&& other) noexcept;
    TempDir& operator=(TempDir&& other) = delete;
    std::string path;
};

struct Session {
    TempDir dir;
    int status = 0;                 // 0 after the end of input or QU; 1 a failed write; 2 a bad script
    std::string failure;            // why the host ended the run with status 1
    std::vector<std::string> trace;
    nlohmann::json dump;            // DumpJson at the end of the run
    std::unique_ptr<ScriptHost> host;
    std::unique_ptr<Platform> sys;
    std::unique_ptr<Program> program;

    Program& p() const { return *program; }
    const Framebuffer& Screen() const { return sys->screen; }
    int Pixel(int x, int y) const { return sys->screen.At(x, y); }
    // Pixels of the colour inside the rectangle (corners included).
    int CountPixels(int colour, int x1, int y1, int x2, int y2) const;
    // Whether this exact line is in the trace.
    bool Traced(std::string_view line) const;
    // The trace lines that start with prefix ("DrawLine ").
    std::vector<std::string> TraceWith(std::string_view prefix) const;
    // A file of the working directory: its full path, its contents, a dump it holds.
    std::string Path(const std::string& name) const { return dir.path + "/" + name; }
    std::string ReadFile(const std::string& name) const;
    nlohmann::json DumpFile(const std::string& name) const;
};

Session RunSession(const std::string& script, const SessionOptions& options = {});

// Compares the screen with a reference PNG (a relative path is taken from the source tree's
// top, "tests/session/..."). On a difference, or when the reference is missing, writes the
// screen beside it as NAME.out.png and the differing pixels as NAME.diff.png (red), and
// fails (at the caller's line) with the number of differing pixels.
// (The caller's place comes from the compilers' __builtin_FILE and __builtin_LINE, which GCC
// and clang both have, where std::source_location is missing from clang 14 with libstdc++.)
void ExpectScreenMatches(const Framebuffer& screen, const std::string& expectedPng,
                         const char* file = __builtin_FILE(), int line = __builtin_LINE());
// Reads a 640 x 480 PNG of VGA colours into palette indices; false with a message otherwise.
bool ReadPng(const std::string& path, Framebuffer& screen, std::string& error);

// Sends a Platform's trace to memory for the life of this object.
struct TraceCapture {
    explicit TraceCapture(Platform& sys);
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    // The lines written so far.
    std::vector<std::string> Lines();

    Platform& sys;
    std::FILE* file;
};
