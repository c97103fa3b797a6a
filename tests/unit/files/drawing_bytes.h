// Drawing-file bytes for tests: the fixtures beside the unit tests and a generated big file.
#pragma once

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A fixture of tests/unit/files/fixtures.
inline std::string DrawingFixture(const std::string& name)
{
    std::ifstream in(std::string(PLANDOR_TEST_DIR) + "/unit/files/fixtures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A drawing file of `lines` line records (x1 = the record's number), one stroke, one circle.
inline std::string ManyLinesFile(int lines)
{
    std::string bytes;
    auto put16 = [&](int v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
    };
    auto putFloat = [&](float f) {
        char b[4];
        std::memcpy(b, &f, 4);  // the test machine is little-endian, as the file is
        bytes.append(b, 4);
    };
    put16(lines);
    for (int i = 0; i < 4; ++i) {
        putFloat(0);
    }
    for (int i = 1; i <= lines; ++i) {
        for (float f : {15.0f, static_cast<float>(i), 1.0f, 2.0f, 3.0f, 1.0f}) {
            putFloat(f);
        }
    }
    put16(1);
    for (float f : {1.0f, 2.0f, 3.0f, 4.0f, 1.0f}) {
        putFloat(f);
    }
    put16(1);
    for (float f : {5.0f, 6.0f, 7.0f}) {
        putFloat(f);
    }
    put16(1);
    return bytes;
}

// A drawing file put together field by field: lines, strokes, circles and an optional trailer.
struct DrawingFileBytes {
    struct Line {
        float pen, x1, y1, x2, y2, layer;
    };
    struct Stroke {
        float x1, y1, x2, y2, layer;
    };
    struct Circle {
        float cx, cy, radius;
        int layer;
    };
    std::vector<Line> lines;
    std::vector<Stroke> strokes;
    std::vector<Circle> circles;
    bool trailer = false;
    float textSize = 0.5f;
    int decimalPlaces = 2;

    std::string Bytes() const
    {
        std::string bytes;
        auto put16 = [&](int v) {
            bytes.push_back(static_cast<char>(v & 0xFF));
            bytes.push_back(static_cast<char>((v >> 8) & 0xFF));
        };
        auto putFloat = [&](float f) {
            char b[4];
            std::memcpy(b, &f, 4);  // the test machine is little-endian, as the file is
            bytes.append(b, 4);
        };
        put16(static_cast<int>(lines.size()));
        for (int i = 0; i < 4; ++i) {
            putFloat(0);
        }
        for (const Line& l : lines) {
            for (float f : {l.pen, l.x1, l.y1, l.x2, l.y2, l.layer}) {
                putFloat(f);
            }
        }
        put16(static_cast<int>(strokes.size()));
        for (const Stroke& s : strokes) {
            for (float f : {s.x1, s.y1, s.x2, s.y2, s.layer}) {
                putFloat(f);
            }
        }
        put16(static_cast<int>(circles.size()));
        for (const Circle& c : circles) {
            for (float f : {c.cx, c.cy, c.radius}) {
                putFloat(f);
            }
            put16(c.layer);
        }
        if (trailer) {
            putFloat(textSize);
            put16(decimalPlaces);
            put16(0);
        }
        return bytes;
    }
};
