// Drawing-file bytes for tests: the fixtures beside the unit tests and a generated big file.
#pragma once

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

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
