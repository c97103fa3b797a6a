// DOS-style file names on the host file system: backslashes separate directories and
// every component is matched without regard to case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Platform;

// The host path for a DOS name, relative names under the working directory. Existing
// components are found case-insensitively; missing ones keep the spelling given.
std::string HostPath(Platform& sys, std::string_view dosName);
// The folder of the shipped data files, found beside the running executable.
std::string ShippedDataDir();
// A data file the program reads: the working directory's copy, else the shipped one.
std::string DataFilePath(Platform& sys, std::string_view name);
// DOS wildcard match of one file name ("*" and "?", "*.*" matches everything), case-insensitive.
bool WildcardMatch(std::string_view pattern, std::string_view name);
// Whether a host file name can be given as a DOS name that leads back to it: none of the
// characters DOS names cannot hold or read otherwise (backslash, slash, colon, the wildcards
// "*" and "?", control characters), no trailing blank, not empty.
bool DosCanName(std::string_view hostName);
// True when at least one file matches the pattern (files DOS cannot name are not seen).
bool FileExists(Platform& sys, std::string_view pattern);
// Number of matching files.
int CountFiles(Platform& sys, std::string_view pattern);
// The matching names DOS can name, each held as 12 characters, blank-padded, in directory order sorted by name.
std::vector<std::string> ListFiles(Platform& sys, std::string_view pattern);
