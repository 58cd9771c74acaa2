// A helper for the whole-program tests: reads pixels out of PNG files and writes small solid
// pictures, so a test can make its own picture set and check a screenshot.
//
//   bw-png-tool pixel FILE X Y [X Y ...]   prints "R G B A" for each pixel, one line each
//   bw-png-tool solid FILE W H R G B A     writes a W x H picture of one colour
//   bw-png-tool diff FILE1 FILE2           prints how many pixels differ in red, green or blue
//   bw-png-tool diff FILE1 FILE2 X0 Y0 X1 Y1
//                                          the same, split: "INSIDE OUTSIDE", the pixels that
//                                          differ inside the rectangle X0 <= x < X1, Y0 <= y < Y1
//                                          and outside
//   bw-png-tool diffs X0 Y0 X1 Y1          the same for many pairs: reads "FILE1 FILE2" lines from
//                                          standard input, prints "INSIDE OUTSIDE" for each
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit/files.h"
#include "kit/kit.h"

namespace {

bool wholeNumber(const char* text, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return *text != '\0' && *end == '\0';
}

int pixel(int argc, char** argv) {
  if (argc < 5 || (argc - 3) % 2 != 0) {
    std::fprintf(stderr, "usage: bw-png-tool pixel FILE X Y [X Y ...]\n");
    return 2;
  }
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  if (!readPng(argv[2], width, height, rgba)) {
    std::fprintf(stderr, "bw-png-tool: cannot read %s\n", argv[2]);
    return 1;
  }
  for (int i = 3; i + 1 < argc; i += 2) {
    long x = 0, y = 0;
    if (!wholeNumber(argv[i], x) || !wholeNumber(argv[i + 1], y) || x < 0 || y < 0 || x >= width ||
        y >= height) {
      std::fprintf(stderr, "bw-png-tool: no pixel (%s, %s) in a %d x %d picture\n", argv[i],
                   argv[i + 1], width, height);
      return 1;
    }
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    std::printf("%d %d %d %d\n", p[0], p[1], p[2], p[3]);
  }
  return 0;
}

int solid(int argc, char** argv) {
  long v[6];
  bool ok = argc == 9;
  for (int i = 0; ok && i < 6; ++i) ok = wholeNumber(argv[3 + i], v[i]);
  ok = ok && v[0] > 0 && v[1] > 0 && v[0] <= 4096 && v[1] <= 4096;
  for (int i = 2; ok && i < 6; ++i) ok = v[i] >= 0 && v[i] <= 255;
  if (!ok) {
    std::fprintf(stderr, "usage: bw-png-tool solid FILE W H R G B A (0..255)\n");
    return 2;
  }
  std::vector<uint8_t> rgba(static_cast<size_t>(v[0]) * v[1] * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(v[2 + i % 4]);
  std::string reason;
  if (!writePng(argv[2], static_cast<int>(v[0]), static_cast<int>(v[1]), rgba.data(), &reason)) {
    std::fprintf(stderr, "bw-png-tool: cannot write %s: %s\n", argv[2], reason.c_str());
    return 1;
  }
  return 0;
}

// Counts the pixels that differ in red, green or blue inside the box (x0, y0)-(x1, y1), x1 and y1
// excluded, and outside it. False, with the reason on standard error, when a picture cannot be
// read or the two differ in size.
bool countDifferences(const char* first, const char* second, const long box[4], long& inside,
                      long& outside) {
  int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
  std::vector<uint8_t> a, b;
  if (!readPng(first, w1, h1, a) || !readPng(second, w2, h2, b)) {
    std::fprintf(stderr, "bw-png-tool: cannot read %s or %s\n", first, second);
    return false;
  }
  if (w1 != w2 || h1 != h2) {
    std::fprintf(stderr, "bw-png-tool: %d x %d against %d x %d\n", w1, h1, w2, h2);
    return false;
  }
  inside = 0;
  outside = 0;
  for (size_t i = 0; i < a.size(); i += 4) {
    if (a[i] == b[i] && a[i + 1] == b[i + 1] && a[i + 2] == b[i + 2]) continue;
    const long x = static_cast<long>(i / 4 % w1), y = static_cast<long>(i / 4 / w1);
    if (x >= box[0] && x < box[2] && y >= box[1] && y < box[3]) {
      ++inside;
    } else {
      ++outside;
    }
  }
  return true;
}

bool readBox(char** words, long box[4]) {
  for (int i = 0; i < 4; ++i) {
    if (!wholeNumber(words[i], box[i])) return false;
  }
  return true;
}

int diff(int argc, char** argv) {
  long box[4] = {0, 0, 0, 0};
  if (!(argc == 4 || (argc == 8 && readBox(argv + 4, box)))) {
    std::fprintf(stderr, "usage: bw-png-tool diff FILE1 FILE2 [X0 Y0 X1 Y1]\n");
    return 2;
  }
  long inside = 0, outside = 0;
  if (!countDifferences(argv[2], argv[3], box, inside, outside)) return 1;
  if (argc == 8) {
    std::printf("%ld %ld\n", inside, outside);
  } else {
    std::printf("%ld\n", outside);
  }
  return 0;
}

int diffs(int argc, char** argv) {
  long box[4] = {0, 0, 0, 0};
  if (argc != 6 || !readBox(argv + 2, box)) {
    std::fprintf(stderr, "usage: bw-png-tool diffs X0 Y0 X1 Y1 <pairs of file names>\n");
    return 2;
  }
  char line[8192];
  while (std::fgets(line, sizeof line, stdin) != nullptr) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const size_t space = text.find(' ');
    if (space == std::string::npos) {
      std::fprintf(stderr, "bw-png-tool: not a pair of file names: %s\n", text.c_str());
      return 2;
    }
    long inside = 0, outside = 0;
    const std::string first = text.substr(0, space), second = text.substr(space + 1);
    if (!countDifferences(first.c_str(), second.c_str(), box, inside, outside)) return 1;
    std::printf("%ld %ld\n", inside, outside);
  }
  return 0;
}

}  // namespace

int main(int argc, char** rawArgv) {
  useBinaryStandardOutput();
  std::vector<std::string> arguments = utf8Arguments(argc, rawArgv);
  std::vector<char*> pointers;
  for (std::string& a : arguments) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  char** argv = pointers.data();
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "pixel") return pixel(argc, argv);
  if (command == "solid") return solid(argc, argv);
  if (command == "diff") return diff(argc, argv);
  if (command == "diffs") return diffs(argc, argv);
  std::fprintf(
      stderr,
      "usage: bw-png-tool pixel FILE X Y ... | solid FILE W H R G B A | diff FILE1 FILE2 [X0 Y0 X1 "
      "Y1] | diffs X0 Y0 X1 Y1\n");
  return 2;
}
