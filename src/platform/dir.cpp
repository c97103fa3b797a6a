// DOS-style names on the host file system. A backslash (or slash) separates directories,
// a leading drive letter such as "C:" is dropped, trailing blanks are padding as in DOS.
// The working directory stands for the drive: a name rooted with a backslash ("C:\DWG\X")
// lies below it like a relative one, so the drive paths kept in old drawings and settings
// land there rather than at the host's root; only a name that starts with a slash is
// absolute on the host. ".." components are kept: the user may name a file anywhere. Each component that exists is found without
// regard to case; the first missing one and everything after it keep the spelling given,
// so new files are created exactly as named.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/dir.h"
#include "platform/plandor_assert.h"
#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t ListedNameWidth = 12;

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The names in directory dir; none when it cannot be read.
std::vector<std::string> EntryNames(const fs::path& dir)
{
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator entry(dir, error);
    while (!error && entry != fs::directory_iterator()) {
        names.push_back(entry->path().filename().string());
        entry.increment(error);
    }
    return names;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// The name without its trailing blanks (the padding of a listed name) and its drive letter.
std::string_view WithoutDrive(std::string_view dosName)
{
    while (!dosName.empty() && dosName.back() == ' ') {
        dosName.remove_suffix(1);
    }
    if (dosName.size() >= 2 && dosName[1] == ':' &&
        ((dosName[0] >= 'A' && dosName[0] <= 'Z') || (dosName[0] >= 'a' && dosName[0] <= 'z'))) {
        dosName.remove_prefix(2);
    }
    return dosName;
}

// The name without drive and padding, every backslash turned into a slash.
std::string HostSeparators(std::string_view dosName)
{
    std::string name(WithoutDrive(dosName));
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// The entry of directory dir spelled like component: the exact spelling when it exists,
// else the first (by name) that differs only in case; empty when there is none.
std::string FindEntry(const fs::path& dir, const std::string& component)
{
    std::error_code error;
    if (fs::exists(dir / component, error)) {
        return component;
    }
    std::string found;
    for (const std::string& name : EntryNames(dir)) {
        if (SameIgnoringCase(name, component) && (found.empty() || name < found)) {
            found = name;
        }
    }
    return found;
}

// Maps the DOS name onto the host below base (unless it is absolute).
fs::path MapUnder(const std::string& base, std::string_view dosName)
{
    const std::string name = HostSeparators(dosName);
    const bool absolute = WithoutDrive(dosName).starts_with('/');
    fs::path path = absolute ? fs::path("/") : fs::path(base);
    bool matching = true;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        const std::string component = name.substr(start, end - start);
        start = end + 1;
        if (component.empty()) {
            continue;
        }
        if (matching && component != "." && component != "..") {
            const std::string entry = FindEntry(path, component);
            matching = !entry.empty();
            path /= matching ? entry : component;
        } else {
            path /= component;
        }
    }
    return path;
}

bool IsFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Programs carry no extension on this host: the pattern "*.EXE" stands for every regular
// file someone may execute, whatever its name.
bool IsProgram(const fs::path& path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    const fs::perms run = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return !error && fs::is_regular_file(status) && (status.permissions() & run) != fs::perms::none;
}

// Splits "SUB\*.DWG" into the directory part ("SUB\") and the file pattern ("*.DWG").
void SplitPattern(std::string_view pattern, std::string_view& dirPart, std::string_view& filePart)
{
    std::size_t cut = pattern.find_last_of("\\/");
    if (cut == std::string_view::npos && pattern.size() >= 2 && pattern[1] == ':') {
        cut = 1;
    }
    dirPart = cut == std::string_view::npos ? std::string_view() : pattern.substr(0, cut + 1);
    filePart = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
}

// One field (name or extension) of a DOS pattern against the same field of a file name,
// position by position as in a blank-padded 8.3 entry: "?" takes any character or the
// padding, "*" takes the rest of the field, and text after a "*" is ignored.
bool FieldMatches(std::string_view pattern, std::string_view field)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '*') {
            return true;
        }
        if (pattern[i] == '?') {
            continue;
        }
        if (i >= field.size() || LowerAscii(pattern[i]) != LowerAscii(field[i])) {
            return false;
        }
    }
    return field.size() <= pattern.size();
}

// Name and extension, cut at the last full stop (no full stop: no extension).
void SplitExtension(std::string_view name, std::string_view& base, std::string_view& extension)
{
    const std::size_t dot = name.rfind('.');
    base = dot == std::string_view::npos ? name : name.substr(0, dot);
    extension = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

// The names of the regular files that match pattern, sorted by character code.
std::vector<std::string> MatchingNames(Platform& sys, std::string_view pattern)
{
    while (!pattern.empty() && pattern.back() == ' ') {
        pattern.remove_suffix(1);
    }
    std::string_view dirPart;
    std::string_view filePart;
    SplitPattern(pattern, dirPart, filePart);
    std::vector<std::string> names;
    if (filePart.empty()) {
        return names;
    }
    const fs::path dir = MapUnder(sys.workDir, dirPart);
    const bool programs = SameIgnoringCase(filePart, "*.EXE");
    for (const std::string& name : EntryNames(dir)) {
        if (DosCanName(name) && (programs ? IsProgram(dir / name) : WildcardMatch(filePart, name) && IsFile(dir / name))) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::string HostPath(Platform& sys, std::string_view dosName)
{
    return MapUnder(sys.workDir, dosName).string();
}

std::string DataFilePath(Platform& sys, std::string_view name)
{
    const fs::path own = MapUnder(sys.workDir, name);
    if (IsFile(own)) {
        return own.string();
    }
    const fs::path shipped = MapUnder(sys.dataDir, name);
    return IsFile(shipped) ? shipped.string() : own.string();
}

// The pattern's name and extension fields are compared with the file's separately, so
// "*" alone matches only names without an extension while "*.*" matches every name.
// Fields are as long as the names they meet (host names are not cut to 8 and 3).
bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    std::string_view patternBase;
    std::string_view patternExtension;
    std::string_view nameBase;
    std::string_view nameExtension;
    SplitExtension(pattern, patternBase, patternExtension);
    SplitExtension(name, nameBase, nameExtension);
    return FieldMatches(patternBase, nameBase) && FieldMatches(patternExtension, nameExtension);
}

bool DosCanName(std::string_view hostName)
{
    if (hostName.empty() || hostName.back() == ' ') {
        return false;
    }
    for (char c : hostName) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127 || c == '\\' || c == '/' || c == ':' || c == '*' || c == '?') {
            return false;
        }
    }
    return true;
}

bool FileExists(Platform& sys, std::string_view pattern)
{
    return !MatchingNames(sys, pattern).empty();
}

int CountFiles(Platform& sys, std::string_view pattern)
{
    return static_cast<int>(MatchingNames(sys, pattern).size());
}

// Names keep their host spelling and are sorted by character code; each is blank-padded
// to 12 characters, and a longer host name is kept whole so that it still opens.
std::vector<std::string> ListFiles(Platform& sys, std::string_view pattern)
{
    std::vector<std::string> names = MatchingNames(sys, pattern);
    for (std::string& name : names) {
        if (name.size() < ListedNameWidth) {
            name.resize(ListedNameWidth, ' ');
        }
    }
    return names;
}
