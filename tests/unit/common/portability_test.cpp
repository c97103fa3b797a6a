// The core builds for the page too, whose library lacks a few things: no std::bit_cast, no
// floating-point std::to_chars or std::from_chars formats (platform/number_chars.h stands in
// for them), and PNG writing only in the PNG writer, which the page leaves out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(Portability, TheCoreUsesOnlyWhatThePagesLibraryHas)
{
    const fs::path source = fs::path(PLANDOR_TEST_DIR).parent_path() / "src";
    const std::vector<std::string> missing = {"std::bit_cast", "std::to_chars", "std::chars_format"};
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
        const std::string name = fs::relative(entry.path(), source).generic_string();
        if (!entry.is_regular_file() || name.rfind("platform/number_chars.", 0) == 0) {
            continue;
        }
        const std::string text = ReadAll(entry.path());
        for (const std::string& word : missing) {
            EXPECT_EQ(text.find(word), std::string::npos) << name << " uses " << word;
        }
        if (name != "platform/png.cpp") {
            EXPECT_EQ(text.find("<png.h>"), std::string::npos) << name << " writes PNG";
        }
    }
}
