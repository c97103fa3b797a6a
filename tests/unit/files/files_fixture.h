// A fresh program over a host that gives no input, with its working directory in a
// scratch folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "drawing_bytes.h"
#include "program.h"
#include "support/records.h"
#include "support/test_host.h"

// Gives a test its own program, platform and host together with an empty scratch folder, which
// SetUp creates and TearDown deletes. The Put methods add records to a program directly, and the
// host file methods read and write raw bytes in the folder that the platform uses as its working
// directory.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id keep tests that run in parallel apart.
        dir = std::filesystem::temp_directory_path() /
              ("plandor_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(getpid()));
        // Clears what an earlier run with the same process id may have left.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        sys.workDir = dir.string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Appends a line record straight into the arrays.
    void PutLine(Program& q, float x1, float y1, float x2, float y2, float pen, float layer)
    {
        PutLineRecord(q, x1, y1, x2, y2, pen, layer);
    }
    void PutStroke(Program& q, float x1, float y1, float x2, float y2, float layer)
    {
        PutStrokeRecord(q, x1, y1, x2, y2, layer);
    }
    void PutCircle(Program& q, float cx, float cy, float radius, int layer)
    {
        PutCircleRecord(q, cx, cy, radius, layer);
    }

    // A missing file reads as an empty string, the same as an empty one.
    std::string ReadHostFile(const std::string& name) const
    {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteHostFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(dir / name, std::ios::binary);
        out << bytes;
    }
    static std::string Fixture(const std::string& name) { return DrawingFixture(name); }

    std::filesystem::path dir;
    // Members are built in this order and destroyed in reverse: the platform takes the host, and
    // the program takes the platform.
    TestHost host;
    Platform sys{host};
    Program p{sys};
};
