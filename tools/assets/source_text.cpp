/*
 * Turns a text file into numbered lines for the readers built on it, which split them with words()
 * and report faults through failAt(). Every failure ends in fail(), which exits the program, so no
 * caller gets an error to handle.
 */
#include "source_text.h"

#include <cstdio>
#include <cstdlib>

#include "kit/files.h"

SourceFile readSource(const std::string& path) {
  std::string bytes;
  if (!readWholeFile(path, bytes)) fail("cannot read " + path);
  SourceFile file;
  file.path = path;
  int number = 0;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string text = bytes.substr(start, end - start);
    start = end + 1;
    ++number;
    // Trimming comes before the empty test, so a line of blanks counts as empty and CRLF files
    // read like LF ones.
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ' || text.back() == '\t'))
      text.pop_back();
    if (text.empty() || text[0] == ';') continue;
    file.lines.push_back(SourceLine{number, text});
  }
  return file;
}

void fail(const std::string& message) {
  std::fprintf(stderr, "bw_assets: %s\n", message.c_str());
  std::exit(1);
}

void failAt(const SourceFile& file, const SourceLine& line, const std::string& message) {
  fail(file.path + ":" + std::to_string(line.number) + ": " + message);
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}
