#include "plan.h"

#include <cstdlib>
#include <sstream>

namespace {

bool parseNumber(const std::string& word, double low, double high, double& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return end && *end == '\0' && value >= low && value <= high;
}

bool parseWhole(const std::string& word, double low, double high, long& value) {
  double number = 0;
  if (!parseNumber(word, low, high, number) || number != (double)(long)number) return false;
  value = (long)number;
  return true;
}

// A cell coordinate in whole cells or quarters of one; the miner aims at the centre of where it
// names (a quarter lets him hug a wall or a barrel, close enough for his trail to light it).
bool parseCellCoordinate(const std::string& word, float& pixels) {
  double cells = 0;
  if (!parseNumber(word, 0, 255, cells) || cells * 4 != (double)(long)(cells * 4)) return false;
  pixels = (float)(cells * 16.0 + 8.0);
  return true;
}

}  // namespace

bool parsePlan(const std::string& text, Plan& plan, std::string& error) {
  Plan result;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& reason) {
    error = std::to_string(number) + ": " + reason;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    const size_t hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream wordStream(line);
    std::vector<std::string> words;
    for (std::string word; wordStream >> word;) words.push_back(word);
    if (words.empty()) continue;
    const std::string& verb = words[0];
    if (result.level < 0 && verb != "level") return fail("the plan must start with \"level N\"");
    PlanStep step;
    step.line = number;
    long whole = 0;
    if (verb == "level") {
      if (result.level >= 0) return fail("a second \"level\" line");
      if (words.size() != 2 || !parseWhole(words[1], 0, 255, whole)) {
        return fail("expected \"level N\" with N from 0 to 255");
      }
      result.level = (int)whole;
      continue;
    }
    if (verb == "clock") {
      if (words.size() != 2 || !parseWhole(words[1], 0, 4294967295.0, whole)) {
        return fail("expected \"clock MS\" with a whole number of milliseconds");
      }
      result.clock = (uint32_t)whole;
      continue;
    }
    if (verb == "go") {
      step.kind = PlanStepKind::Go;
      if (words.size() != 3 || !parseCellCoordinate(words[1], step.x) ||
          !parseCellCoordinate(words[2], step.y)) {
        return fail("expected \"go COLUMN ROW\" in whole cells or quarters");
      }
    } else if (verb == "drop") {
      step.kind = PlanStepKind::Drop;
      long column = 0, row = 0;
      if (words.size() == 3 && parseWhole(words[1], 0, 255, column) &&
          parseWhole(words[2], 0, 255, row)) {
        step.atCell = true;
        step.column = (int)column;
        step.row = (int)row;
      } else if (words.size() != 1) {
        return fail("expected \"drop\" or \"drop COLUMN ROW\"");
      }
    } else if (verb == "wait") {
      step.kind = PlanStepKind::Wait;
      if (words.size() != 2 || !parseWhole(words[1], 1, 100000, whole)) {
        return fail("expected \"wait FRAMES\" with 1 to 100000 frames");
      }
      step.frames = (int)whole;
    } else if (verb == "shot") {
      step.kind = PlanStepKind::Shot;
      const size_t n = words.size() == 2 ? words[1].size() : 0;
      if (n < 5 || words[1].compare(n - 4, 4, ".png") != 0 ||
          words[1].find_first_of("/\\") != std::string::npos) {
        return fail("expected \"shot NAME.png\" with a plain file name");
      }
      step.name = words[1];
    } else {
      return fail("unknown directive \"" + verb + "\"");
    }
    result.steps.push_back(step);
  }
  if (result.level < 0) {
    number = 0;
    return fail("the plan names no level");
  }
  plan = result;
  return true;
}
