// Small fonts written by the tests, and a fresh run in its own working directory with the
// text files open.
#pragma once

#include <fstream>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "program.h"
#include "support/session.h"
#include "text/text.h"

// One font record: the pen codes (an Escape is added when they leave room), the x and the y
// digits, each field blank-filled to 20 characters.
inline std::string GlyphBytes(std::string pens, std::string xs, std::string ys)
{
    if (pens.size() < 20) {
        pens += '\x1b';
    }
    pens.resize(20, ' ');
    xs.resize(20, ' ');
    ys.resize(20, ' ');
    return pens + xs + ys;
}

// A font of `records` records, the given codes filled in, the others empty glyphs.
inline std::string FontBytes(const std::map<int, std::string>& glyphs, int records = 126)
{
    std::string bytes;
    for (int code = 1; code <= records; ++code) {
        auto it = glyphs.find(code);
        bytes += it != glyphs.end() ? it->second : GlyphBytes("", "", "");
    }
    return bytes;
}

class QuietTextHost : public Host {
public:
    void Poll(Platform&, InputRead) override {}
    std::int64_t NowMs() override { return 0; }
};

struct TextRun {
    TempDir dir;
    QuietTextHost host;
    Platform sys{host};
    Program p{sys};

    // The font (or none) in the working directory, nothing shipped, then the files opened.
    explicit TextRun(const std::string* font)
    {
        sys.workDir = dir.path;
        sys.dataDir = dir.path + "/none";
        if (font != nullptr) {
            std::ofstream(dir.path + "/text.fnt", std::ios::binary) << *font;
        }
        OpenTextFiles(p);
    }
    std::string Path(const std::string& name) const { return dir.path + "/" + name; }
};
