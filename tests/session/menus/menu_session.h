// A started program on the script host, for the menu sessions: screenshots taken by the
// script are kept in memory under their names, and the call trace is kept as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_script.h"
#include "program.h"

using Screen640 = std::array<std::uint8_t, ScreenWidth * ScreenHeight>;

class MenuSession {
public:
    // The program started on the script, with the menu bar drawn, in an empty working folder.
    explicit MenuSession(const std::string& script)
    {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_TRUE(ParseScript("key space\n" + script, "", events, error)) << error;  // past the title screen
        host = std::make_unique<ScriptHost>(std::move(events));
        host->writeScreenshot = [this](const std::string& path, std::string&) {
            shots[path] = sys->screen.pixels;
            return true;
        };
        sys = std::make_unique<Platform>(*host);
        workDir = std::filesystem::temp_directory_path() /
                  ("plandor_menus_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(workDir);
        std::filesystem::create_directories(workDir);
        sys->workDir = workDir.string();
        p = std::make_unique<Program>(*sys);
        traceFile = std::tmpfile();
        sys->trace.file = traceFile;
        Run([&] {
            StartUp(*p);
            DrawMenuBar(*p, 0);
            SetTextStyle(*sys, 1, 1, WriteXor);
        });
    }
    ~MenuSession()
    {
        std::fclose(traceFile);
        std::filesystem::remove_all(workDir);
    }

    // Runs a step; the end of the script ends it quietly.
    template <class Step>
    void Run(Step step)
    {
        try {
            step();
        } catch (const RunEnded&) {
        }
    }

    void WriteFile(const std::string& name, const std::string& text)
    {
        std::ofstream(workDir / name, std::ios::binary) << text;
    }

    // Every trace line written so far.
    std::vector<std::string> TraceLines()
    {
        std::fflush(traceFile);
        std::rewind(traceFile);
        std::vector<std::string> lines;
        std::string line;
        for (int c = std::fgetc(traceFile); c != EOF; c = std::fgetc(traceFile)) {
            if (c == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line.push_back(static_cast<char>(c));
            }
        }
        std::fseek(traceFile, 0, SEEK_END);
        return lines;
    }

    bool Traced(const std::string& line)
    {
        for (const std::string& l : TraceLines()) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }

    const Screen640& Shot(const std::string& name)
    {
        EXPECT_TRUE(shots.count(name)) << name;
        return shots[name];
    }

    // Pixels of colour c in the rectangle (inclusive) of a screen.
    static int Count(const Screen640& s, int x1, int y1, int x2, int y2, int c)
    {
        int n = 0;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                n += s[y * ScreenWidth + x] == c;
            }
        }
        return n;
    }

    // "x,y: a != b" for the first pixel of the rectangle where the screens differ, else "".
    static std::string Difference(const Screen640& a, const Screen640& b, int x1, int y1, int x2, int y2)
    {
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                int i = y * ScreenWidth + x;
                if (a[i] != b[i]) {
                    return std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(a[i]) +
                           " != " + std::to_string(b[i]);
                }
            }
        }
        return "";
    }

    std::unique_ptr<ScriptHost> host;
    std::unique_ptr<Platform> sys;
    std::unique_ptr<Program> p;
    std::map<std::string, Screen640> shots;
    std::filesystem::path workDir;
    std::FILE* traceFile = nullptr;
};
