// Reading the hand-written text sources in data/: lines without comments, and clear failures
// that name the file and line, so a slip in a drawing stops the build where it is.
#pragma once

#include <string>
#include <vector>

struct SourceLine {
  int number = 0;    // 1-based line number in the file
  std::string text;  // the line without its end and trailing blanks
};

struct SourceFile {
  std::string path;
  std::vector<SourceLine> lines;  // comment lines (starting with ';') and blank lines left out
};

// Reads a source file; stops the tool when it cannot be read.
SourceFile readSource(const std::string& path);
// Prints the message and ends the tool with exit code 1.
[[noreturn]] void fail(const std::string& message);
// The same, naming the file and line.
[[noreturn]] void failAt(const SourceFile& file, const SourceLine& line,
                         const std::string& message);
// Splits a line at blanks.
std::vector<std::string> words(const std::string& text);
