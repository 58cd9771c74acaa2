// Files named by UTF-8 text, on every platform. The game keeps every path as UTF-8 (the data
// folder, the player's folder, script and screenshot names); Windows' narrow file calls would read
// those bytes in the ANSI code page and miss any name with a letter outside it, so every file the
// game and its tools open, read, remove or flush goes through here. Needs only the C++ library (and
// the system's own file calls), so tools without SDL link it too.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// fopen by a UTF-8 name (the wide _wfopen on Windows).
std::FILE* openFile(const std::string& path, const char* mode);
// Opens a plain file for reading by its UTF-8 name; null for anything else (a named pipe, a
// device, a folder), without waiting on it. Every data file the game reads is opened this way.
std::FILE* openRegularFile(const std::string& path);
// Removes a file by its UTF-8 name; false when it could not.
bool removeFile(const std::string& path);
// The filesystem path of a UTF-8 name, and the UTF-8 name of a filesystem path.
std::filesystem::path pathFromUtf8(const std::string& path);
std::string utf8FromPath(const std::filesystem::path& path);

// Reads a whole plain file; false when it cannot be opened (or is no plain file).
bool readWholeFile(const std::string& path, std::string& bytes);
// Reads at most maxBytes from the start of a plain file; false when it cannot be opened. Readers of
// files from elsewhere use this so that a huge file costs no more than the format can hold.
bool readFileStart(const std::string& path, std::string& bytes, size_t maxBytes);

// Writes bytes as the whole file, in place (not crash-safe: for the build's tools, whose output is
// made again on failure); false with the reason for a person in `reason` when given.
bool writeWholeFile(const std::string& path, const void* bytes, size_t size,
                    std::string* reason = nullptr);

// Pushes a file's bytes out of the C library and the system's caches onto the disk.
bool flushFileToDisk(std::FILE* file);
// Makes a rename in the folder holding path durable where the system asks for it (POSIX keeps
// folder entries in the folder's own data; elsewhere this does nothing).
void flushFolderToDisk(const std::string& path);

// The program's command-line arguments as UTF-8, the program's name first. Windows hands main()
// its arguments in the ANSI code page; there they are taken from the wide command line instead.
std::vector<std::string> utf8Arguments(int argc, char** argv);
// This process's id, for scratch names that must not collide with another running copy.
unsigned long currentProcessId();
// Standard output and standard error write bytes as they are: Windows' text mode would turn every
// "\n" into "\r\n".
void useBinaryStandardOutput();
