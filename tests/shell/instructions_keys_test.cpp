// The second instructions page's key list and the medal thresholds are written twice, once in the
// game and once in a README; these tests keep each pair the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/instructions.h"
#include "shell/medals.h"

namespace {

std::vector<std::string> fileLines(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The cells of a table row "| a | b |".
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::stringstream in(row.substr(1, row.size() - 2));
  std::string cell;
  while (std::getline(in, cell, '|')) out.push_back(trimmed(cell));
  return out;
}

// The body rows of the first table after the line `heading`.
std::vector<std::vector<std::string>> tableAfter(const std::vector<std::string>& lines,
                                                 const std::string& heading) {
  std::vector<std::vector<std::string>> rows;
  auto at = std::find(lines.begin(), lines.end(), heading);
  EXPECT_NE(at, lines.end()) << heading;
  if (at == lines.end()) return rows;
  while (at != lines.end() && at->rfind("|", 0) != 0) ++at;
  // The header and the rule below it.
  at += 2;
  for (; at < lines.end() && at->rfind("|", 0) == 0; ++at) rows.push_back(cells(*at));
  return rows;
}

// Whether text names the key as a word of its own: "P" in "P pauses", not in "Paused".
bool namesKey(const std::string& text, const std::string& key) {
  auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
    const bool before = at > 0 && letter(text[at - 1]) && letter(key.front());
    const size_t end = at + key.size();
    const bool after = end < text.size() && letter(text[end]) && letter(key.back());
    if (!before && !after) return true;
  }
  return false;
}

// "Up / W, Down / S" -> Up, W, Down, S.
std::vector<std::string> keyNames(const std::string& cell) {
  std::vector<std::string> names;
  std::string rest = cell;
  for (const char* separator : {", ", " / ", " or "}) {
    size_t at;
    while ((at = rest.find(separator)) != std::string::npos)
      rest.replace(at, std::string(separator).size(), "\n");
  }
  std::stringstream in(rest);
  std::string name;
  while (std::getline(in, name)) names.push_back(trimmed(name));
  return names;
}

const std::string readme = std::string(BW_SOURCE_DIR) + "/README.md";

TEST(InstructionKeys, ReadmesEveryKeyTableIsThePagesList) {
  const auto rows = tableAfter(fileLines(readme), "### Every key");
  std::vector<std::string> listed, shown;
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 2u);
    listed.push_back(row[0] + ": " + row[1]);
  }
  for (int i = 0; i < instructionKeyLineCount; ++i)
    shown.push_back(std::string(instructionKeyLines[i].where) + ": " + instructionKeyLines[i].keys);
  EXPECT_EQ(listed, shown);
}

TEST(InstructionKeys, EveryKeyOfReadmesTablesIsOnThePage) {
  const auto lines = fileLines(readme);
  std::string page;
  for (int i = 0; i < instructionKeyLineCount; ++i)
    page += std::string(instructionKeyLines[i].keys) + "\n";
  int checked = 0;
  for (const char* heading : {"### The menu", "### In a level"}) {
    for (const auto& row : tableAfter(lines, heading)) {
      ASSERT_FALSE(row.empty());
      for (const std::string& key : keyNames(row[0])) {
        EXPECT_TRUE(namesKey(page, key))
            << "README's \"" << heading << "\" names " << key << ", which the page does not list";
        ++checked;
      }
    }
  }
  // The tables were found and read.
  EXPECT_GT(checked, 15);
}

// ---- medals -------------------------------------------------------------------------------------

TEST(Medals, TheLevelsReadmePublishesTheGamesThresholds) {
  const auto rows =
      tableAfter(fileLines(std::string(BW_SOURCE_DIR) + "/data/levels/README.md"), "## Medals");
  ASSERT_EQ(rows.size(), size_t(MedalLevels));
  for (int slot = 0; slot < MedalLevels; ++slot) {
    const auto& row = rows[slot];
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[0], std::to_string(slot));
    EXPECT_EQ(row[2], std::to_string(medalThresholds[slot].silver)) << row[1];
    EXPECT_EQ(row[3], std::to_string(medalThresholds[slot].gold)) << row[1];
    // Silver a clear step below gold, and above a bare win.
    EXPECT_LT(medalThresholds[slot].silver, medalThresholds[slot].gold) << row[1];
    EXPECT_GT(medalThresholds[slot].silver, 0u) << row[1];
  }
}

TEST(Medals, FromTheBestScore) {
  const struct {
    int slot;
    uint32_t best;
    Medal medal;
  } cases[] = {
      {0, 0, Medal::None},
      {0, 1, Medal::Bronze},
      {0, 699, Medal::Bronze},
      {0, 700, Medal::Silver},
      {0, 999, Medal::Silver},
      {0, 1000, Medal::Gold},
      {5, 1250081, Medal::Gold},
      {5, 799999, Medal::Bronze},
      // A custom level has no thresholds: a win is all it shows.
      {10, 0, Medal::None},
      {12, 5000000, Medal::Bronze},
      {-1, 5, Medal::Bronze},
  };
  for (const auto& c : cases)
    EXPECT_EQ(medalFor(c.slot, c.best), c.medal) << c.slot << " " << c.best;
}

}  // namespace
