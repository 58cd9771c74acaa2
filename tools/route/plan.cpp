#include "plan.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "level/tile_code.h"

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
  pixels = (float)(cells * CellSize + CellCentre);
  return true;
}

// The words of one plan line, without its comment.
std::vector<std::string> planWords(std::string line) {
  const size_t hash = line.find('#');
  if (hash != std::string::npos) line.erase(hash);
  std::istringstream wordStream(line);
  std::vector<std::string> words;
  for (std::string word; wordStream >> word;) words.push_back(word);
  return words;
}

using Words = std::vector<std::string>;

// Each reader below gives back what is wrong with its line, or an empty text when it is read.

// "level N" and "clock MS" set the plan itself rather than add a step.
std::string readLevel(const Words& words, Plan& plan) {
  if (plan.level >= 0) return "a second \"level\" line";
  long whole = 0;
  if (words.size() != 2 || !parseWhole(words[1], 0, 255, whole))
    return "expected \"level N\" with N from 0 to 255";
  plan.level = (int)whole;
  return "";
}

std::string readClock(const Words& words, Plan& plan) {
  long whole = 0;
  if (words.size() != 2 || !parseWhole(words[1], 0, 4294967295.0, whole))
    return "expected \"clock MS\" with a whole number of milliseconds";
  plan.clock = (uint32_t)whole;
  return "";
}

std::string readGo(const Words& words, PlanStep& step) {
  step.kind = PlanStepKind::Go;
  if (words.size() != 3 || !parseCellCoordinate(words[1], step.x) ||
      !parseCellCoordinate(words[2], step.y))
    return "expected \"go COLUMN ROW\" in whole cells or quarters";
  return "";
}

std::string readDrop(const Words& words, PlanStep& step) {
  step.kind = PlanStepKind::Drop;
  long column = 0, row = 0;
  if (words.size() == 3 && parseWhole(words[1], 0, 255, column) &&
      parseWhole(words[2], 0, 255, row)) {
    step.atCell = true;
    step.column = (int)column;
    step.row = (int)row;
  } else if (words.size() != 1) {
    return "expected \"drop\" or \"drop COLUMN ROW\"";
  }
  return "";
}

std::string readWait(const Words& words, PlanStep& step) {
  step.kind = PlanStepKind::Wait;
  long whole = 0;
  if (words.size() != 2 || !parseWhole(words[1], 1, 100000, whole))
    return "expected \"wait FRAMES\" with 1 to 100000 frames";
  step.frames = (int)whole;
  return "";
}

std::string readShot(const Words& words, PlanStep& step) {
  step.kind = PlanStepKind::Shot;
  const size_t n = words.size() == 2 ? words[1].size() : 0;
  if (n < 5 || words[1].compare(n - 4, 4, ".png") != 0 ||
      words[1].find_first_of("/\\") != std::string::npos)
    return "expected \"shot NAME.png\" with a plain file name";
  step.name = words[1];
  return "";
}

// One line's words, read into the plan: a setting, or a step added to the end.
std::string readLine(const Words& words, int number, Plan& plan) {
  const std::string& verb = words[0];
  if (plan.level < 0 && verb != "level") return "the plan must start with \"level N\"";
  if (verb == "level") return readLevel(words, plan);
  if (verb == "clock") return readClock(words, plan);
  PlanStep step;
  step.line = number;
  std::string reason;
  if (verb == "go")
    reason = readGo(words, step);
  else if (verb == "drop")
    reason = readDrop(words, step);
  else if (verb == "wait")
    reason = readWait(words, step);
  else if (verb == "shot")
    reason = readShot(words, step);
  else
    reason = "unknown directive \"" + verb + "\"";
  if (reason.empty()) plan.steps.push_back(step);
  return reason;
}

}  // namespace

bool parsePlan(const std::string& text, Plan& plan, std::string& error) {
  Plan result;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const Words words = planWords(line);
    if (words.empty()) continue;
    const std::string reason = readLine(words, number, result);
    if (!reason.empty()) {
      error = std::to_string(number) + ": " + reason;
      return false;
    }
  }
  if (result.level < 0) {
    error = "0: the plan names no level";
    return false;
  }
  plan = result;
  return true;
}
