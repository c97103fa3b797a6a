// The floors of the source tree: calls run down, never up. The shell (start-up, the main
// loop, the dispatcher, the menus, the command registry) is the top floor: no file below it
// includes its headers or calls the dispatcher, and the platform includes only itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The shell's files, relative to src/. A file added to the shell is added here.
const std::set<std::string> ShellFiles = {
    "main.cpp",
    "web_main.cpp",
    "frame/frame.h",
    "frame/commands.h",
    "frame/commands.cpp",
    "frame/dispatch.cpp",
    "frame/main_loop.cpp",
    "frame/menus.cpp",
    "frame/side_menu_track.cpp",
    "frame/startup.cpp",
    "frame/idle.cpp",
    "frame/quit.cpp",
    "frame/help.h",
    "frame/help.cpp",
};

fs::path SourceDir()
{
    return fs::path(PLANDOR_TEST_DIR).parent_path() / "src";
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text without its // comments and string literals, so that a comment naming the
// dispatcher is no call of it. Block comments are not used in the sources.
std::string CodeOnly(const std::string& text)
{
    std::string code;
    code.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
                code += '"';
            }
            continue;
        }
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') {
                ++i;
            }
            code += '\n';
            continue;
        }
        if (c == '"') {
            inString = true;
        }
        code += c;
    }
    return code;
}

// What ties a file below the shell to the shell: an include of the shell's headers or a
// call of the dispatcher. Empty when the file keeps to its floor.
std::vector<std::string> ShellReferences(const std::string& text)
{
    static const std::regex Include(R"(^\s*#\s*include\s*"frame/(frame|commands)\.h")");
    static const std::regex Call(R"((^|[^A-Za-z0-9_:.>])Dispatch\s*\()");
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, Include)) {
            found.push_back(line);
        }
    }
    const std::string code = CodeOnly(text);
    std::istringstream codeLines(code);
    for (std::string line; std::getline(codeLines, line);) {
        if (std::regex_search(line, Call)) {
            found.push_back(line);
        }
    }
    return found;
}

// Every project include of a platform file names a platform header.
std::vector<std::string> IncludesAbovePlatform(const std::string& text)
{
    static const std::regex Include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, Include) && m[1].str().rfind("platform/", 0) != 0) {
            found.push_back(line);
        }
    }
    return found;
}

std::vector<fs::path> SourceFiles()
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(SourceDir())) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) {
            files.push_back(e.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string Relative(const fs::path& file)
{
    return file.lexically_relative(SourceDir()).generic_string();
}

TEST(Layers, TheCheckSeesWhatTiesAFileToTheShell)
{
    const struct {
        const char* text;
        size_t found;
    } cases[] = {
        {"#include \"frame/frame.h\"\n", 1},
        {"#include \"frame/commands.h\"\n", 1},
        {"#include \"frame/prompt_line.h\"\n#include \"frame/frame_state.h\"\n", 0},
        {"    Dispatch(p, \"ZA\", 0, 0);\n", 1},
        {"    if (x) { Dispatch (p, key, x, y); }\n", 1},
        {"    RunKeyInShell(p, key, x, y);  // not Dispatch(p, key) itself\n", 0},
        {"    Message(p, \"Dispatch(\");\n", 0},
        {"void MyDispatch(Program& p);\nhooks.Dispatch(p);\n", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShellReferences(c.text).size(), c.found) << c.text;
    }
    EXPECT_EQ(IncludesAbovePlatform("#include \"platform/kit.h\"\n#include <vector>\n").size(), 0u);
    EXPECT_EQ(IncludesAbovePlatform("#include \"program.h\"\n").size(), 1u);
}

TEST(Layers, NoFileBelowTheShellIncludesItsHeadersOrCallsTheDispatcher)
{
    for (const std::string& shell : ShellFiles) {
        EXPECT_TRUE(fs::exists(SourceDir() / shell)) << shell << " is listed as the shell's but is gone";
    }
    const std::vector<fs::path> files = SourceFiles();
    ASSERT_GT(files.size(), 100u) << SourceDir();
    for (const fs::path& file : files) {
        const std::string name = Relative(file);
        if (ShellFiles.count(name) != 0) {
            continue;
        }
        for (const std::string& line : ShellReferences(ReadAll(file))) {
            ADD_FAILURE() << "src/" << name << " is below the shell and reaches up to it: " << line;
        }
    }
}

TEST(Layers, ThePlatformIncludesOnlyItself)
{
    for (const fs::path& file : SourceFiles()) {
        const std::string name = Relative(file);
        if (name.rfind("platform/", 0) != 0) {
            continue;
        }
        for (const std::string& line : IncludesAbovePlatform(ReadAll(file))) {
            ADD_FAILURE() << "src/" << name << " includes from above the platform: " << line;
        }
    }
}

}  // namespace
