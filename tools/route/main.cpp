// blastwick-route: turns a level plan into a blastwick-headless script that plays it, replays
// plans on the real game, and measures how robust they are against the random generator.
//
//   blastwick-route script PLAN --data DIR [-o FILE] [--shots PREFIX] [--rpl FILE]
//   blastwick-route lazy LEVEL --data DIR [-o FILE] [--clock MS]
//   blastwick-route replay PLAN|lazy:LEVEL --data DIR [--clock MS] [--trace N]
//   blastwick-route table --data DIR --plans DIR [--runs N] [--level N]
//   blastwick-route person PLAN --data DIR [--reaction R] [--runs N]
//   blastwick-route cheap --data DIR --plans DIR [--runs N] [--level N]
//
// DIR is a folder laid out as beside the game (maps/map<N>.map); nothing in it is written: the
// runs play in a scratch copy. Exit code 1 when a plan cannot be walked or a script not written,
// 2 for a bad command line.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/replay_file.h"
#include "game/run_keys.h"
#include "kit/files.h"
#include "level/map_format.h"
#include "person.h"
#include "plan.h"
#include "replay.h"
#include "route.h"
#include "script_writer.h"
#include "shell/menu.h"

namespace fs = std::filesystem;

namespace {

// The frame limit handed to every replay. emitScript treats a run that has not ended by then as
// one that never ends.
constexpr int MaxRunFrames = 30000;
// Levels 0 to 9 are the ones the tables look for.
constexpr int LevelCount = 10;

// subject is a plan's path, a level number or "lazy:LEVEL", depending on the command, and stays
// empty for table and cheap. only is the single level to tabulate, with -1 for no restriction.
struct Options {
  std::string command, subject, data, out, plans, shotPrefix, replayOut;
  uint32_t clock = 1000;
  // Tells a clock given on the command line from the default, so that a plan's own clock is
  // replaced only on request.
  bool clockGiven = false;
  int runs = 50;
  int only = -1;
  int trace = 0;
  int reaction = 10;
};

int usage() {
  std::fprintf(stderr,
               "usage: blastwick-route script PLAN --data DIR [-o FILE] [--shots PREFIX] "
               "[--rpl FILE]\n"
               "       blastwick-route lazy LEVEL --data DIR [-o FILE] [--clock MS]\n"
               "       blastwick-route replay PLAN|lazy:LEVEL --data DIR [--clock MS] [--trace N]\n"
               "       blastwick-route table --data DIR --plans DIR [--runs N] [--level N]\n"
               "       blastwick-route person PLAN --data DIR [--reaction R] [--runs N]\n"
               "       blastwick-route cheap --data DIR --plans DIR [--runs N] [--level N]\n");
  return 2;
}

bool readText(const std::string& path, std::string& text) {
  return readWholeFile(path, text);
}

// Checks the form of the command line, not whether an option suits the command: an option that a
// command does not use is accepted and ignored. The command's name is checked later, in main.
bool parseArguments(int argc, char** argv, Options& options) {
  if (argc < 2) return false;
  options.command = argv[1];
  int i = 2;
  if (options.command != "table" && options.command != "cheap") {
    if (argc < 3) return false;
    options.subject = argv[2];
    i = 3;
  }
  for (; i < argc; ++i) {
    const std::string option = argv[i];
    // Each option takes a value, so one standing last without it is a bad command line.
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (option == "--data") {
      options.data = value;
    } else if (option == "-o") {
      options.out = value;
    } else if (option == "--rpl") {
      options.replayOut = value;
    } else if (option == "--plans") {
      options.plans = value;
    } else if (option == "--shots") {
      options.shotPrefix = value;
    } else if (option == "--clock") {
      options.clock = (uint32_t)std::strtoul(value.c_str(), nullptr, 10);
      options.clockGiven = true;
    } else if (option == "--trace") {
      options.trace = std::atoi(value.c_str());
    } else if (option == "--reaction") {
      options.reaction = std::atoi(value.c_str());
      if (options.reaction < 0 || options.reaction > 120) return false;
    } else if (option == "--level") {
      options.only = std::atoi(value.c_str());
    } else if (option == "--runs") {
      options.runs = std::atoi(value.c_str());
      // atoi gives 0 for a word, so this refuses both "--runs 0" and "--runs many".
      if (options.runs < 1) return false;
    } else {
      return false;
    }
  }
  // Every command plays on a copy of the maps in DIR, so none can do without --data.
  return !options.data.empty();
}

// The runs write their score files; they do so into a scratch copy of the maps, never into the
// folder the game plays from.
bool prepareScratch(const std::string& data, std::string& scratch) {
  // The error_code overloads report through this variable instead of throwing, so a file system
  // fault does not end the program with an exception.
  std::error_code error;
  const fs::path maps = pathFromUtf8(data) / "maps";
  if (!fs::is_directory(maps, error)) {
    std::fprintf(stderr, "blastwick-route: %s holds no maps folder\n", data.c_str());
    return false;
  }
  // The process id keeps tools running at the same time in separate folders. Ids are reused, so a
  // folder left under the same name is cleared before the copying.
  fs::path folder =
      fs::temp_directory_path(error) / ("blastwick-route-" + std::to_string(currentProcessId()));
  fs::remove_all(folder, error);
  fs::create_directories(folder / "maps", error);
  for (const auto& entry : fs::directory_iterator(maps, error)) {
    if (entry.path().extension() == ".map") {
      fs::copy_file(entry.path(), folder / "maps" / entry.path().filename(), error);
    }
  }
  scratch = utf8FromPath(folder);
  // Must come before a plan is walked or a route replayed, since those are meant to work on the
  // copy.
  useDataFolder(scratch);
  return true;
}

// Does its work quietly: a folder that cannot be removed changes neither the output nor the exit
// code.
void removeScratch(const std::string& scratch) {
  std::error_code error;
  if (!scratch.empty()) fs::remove_all(pathFromUtf8(scratch), error);
}

// Looks in the scratch copy, so prepareScratch must have run.
bool levelPresent(const std::string& scratch, int level) {
  return fs::exists(pathFromUtf8(scratch) / "maps" / ("map" + std::to_string(level) + ".map"));
}

bool loadPlan(const std::string& path, Plan& plan) {
  std::string text, error;
  if (!readText(path, text)) {
    std::fprintf(stderr, "blastwick-route: %s cannot be read\n", path.c_str());
    return false;
  }
  if (!parsePlan(text, plan, error)) {
    std::fprintf(stderr, "blastwick-route: %s:%s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

// Turns the plan into the keys to hold frame by frame. On failure the message is already printed,
// so callers only pass on the exit code.
bool walkPlan(const std::string& path, const Plan& plan, Route& route) {
  std::string error;
  if (!routePlan(plan, route, error)) {
    std::fprintf(stderr, "blastwick-route: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

bool walkLazy(int level, Route& route) {
  std::string error;
  if (!routeLazy(level, route, error)) {
    std::fprintf(stderr, "blastwick-route: lazy route of level %d: %s\n", level, error.c_str());
    return false;
  }
  return true;
}

// The number may come straight from the command line or a plan, so one outside the table gives "?"
// rather than a read past its end.
const char* levelName(int level) {
  return level >= 0 && level < LevelTableRows ? levelTable[level].name : "?";
}

// An empty path means that no -o was given, and the text goes to standard output.
bool writeOut(const std::string& path, const std::string& text) {
  if (path.empty()) {
    std::fputs(text.c_str(), stdout);
    return true;
  }
  std::error_code error;
  const fs::path parent = pathFromUtf8(path).parent_path();
  // A failure here needs no message of its own: the write below then fails and gives the reason.
  if (!parent.empty()) fs::create_directories(parent, error);
  std::string reason;
  if (!writeWholeFile(path, text.data(), text.size(), &reason)) {
    std::fprintf(stderr, "blastwick-route: %s cannot be written: %s\n", path.c_str(),
                 reason.c_str());
    return false;
  }
  return true;
}

// A route's keys as the run keys a replay holds (the route's drop key is RETURN).
uint8_t runKeysOf(uint8_t hold) {
  // The bits are translated one by one, so the two sets of flags may be numbered differently.
  uint8_t keys = 0;
  if (hold & HoldLeft) keys |= RunKeyLeft;
  if (hold & HoldRight) keys |= RunKeyRight;
  if (hold & HoldUp) keys |= RunKeyUp;
  if (hold & HoldDown) keys |= RunKeyDown;
  if (hold & HoldDrop) keys |= RunKeyDrop;
  return keys;
}

// The replay file the game itself writes when it plays the route from the menu of a freshly
// started program with that clock and the run takes first place: the fizz rotation and the
// panel's walking step are then at their start.
bool writeReplay(const Route& route, uint32_t clock, const Outcome& outcome,
                 const Options& options) {
  if (!outcome.won) {
    std::fprintf(stderr, "blastwick-route: a replay is kept only of a won run (%s)\n",
                 describeOutcome(outcome).c_str());
    return false;
  }
  Replay replay;
  replay.slot = static_cast<uint8_t>(route.level);
  // The clock value serves as the seed, so it must be the one the outcome was played with;
  // emitScript passes the same clock to both.
  replay.seed = clock;
  replay.score = outcome.score;
  // Reads the map from the user's folder and not from the scratch copy, so the fingerprint is that
  // of the file in DIR.
  const std::string map = options.data + "/maps/map" + std::to_string(route.level) + ".map";
  std::string bytes;
  if (!readFileStart(map, bytes, MapFileMaxSize)) {
    std::fprintf(stderr, "blastwick-route: %s cannot be read\n", map.c_str());
    return false;
  }
  replay.mapFingerprint =
      fingerprintBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  // The replay covers the whole run, which may outlast the routed keys. With 400 routed frames and
  // an end at frame 650, the last 250 frames are stored with no key held.
  for (int frame = 0; frame < outcome.endFrame; ++frame) {
    appendReplayFrame(replay, (size_t)frame < route.keys.size() ? runKeysOf(route.keys[frame]) : 0);
  }
  return writeOut(options.replayOut, encodeReplay(replay));
}

// The script of a route, waiting as long as the run takes with that clock.
int emitScript(const Route& route, uint32_t clock, const std::string& title,
               const Options& options) {
  // The route is played once first, because the script needs the frame in which the run ends and
  // its title states the expected result.
  const Outcome outcome = replayRoute(route, clock, MaxRunFrames);
  if (!outcome.ended) {
    std::fprintf(stderr, "blastwick-route: the run of level %d never ends (%s)\n", route.level,
                 describeOutcome(outcome).c_str());
    return 1;
  }
  ScriptRequest request;
  request.route = &route;
  request.clock = clock;
  request.endFrame = outcome.endFrame;
  request.title = title + "; expected: " + describeOutcome(outcome);
  request.shotPrefix = options.shotPrefix;
  // The replay goes first: when it is refused or cannot be written, no script is written either.
  if (!options.replayOut.empty() && !writeReplay(route, clock, outcome, options)) return 1;
  return writeOut(options.out, writeScript(request)) ? 0 : 1;
}

int commandScript(const Options& options) {
  Plan plan;
  Route route;
  if (!loadPlan(options.subject, plan) || !walkPlan(options.subject, plan, route)) return 1;
  const std::string title = "Level " + std::to_string(plan.level) + ", " + levelName(plan.level) +
                            ", played from " +
                            utf8FromPath(pathFromUtf8(options.subject).filename());
  // The plan's clock is the one it was made to be played with, so it holds unless --clock
  // overrides it.
  return emitScript(route, options.clockGiven ? options.clock : plan.clock, title, options);
}

// There is no plan here to name a clock, so without --clock the run uses the default of 1000.
int commandLazy(const Options& options) {
  const int level = std::atoi(options.subject.c_str());
  Route route;
  if (!walkLazy(level, route)) return 1;
  const std::string title = "Level " + std::to_string(level) + ", " + levelName(level) +
                            ": the keg dropped at the spawn cell, then away";
  return emitScript(route, options.clock, title, options);
}

// Plays one route once and reports it. A lost run still gives exit code 0; only a route that
// cannot be built gives 1.
int commandReplay(const Options& options) {
  Route route;
  uint32_t clock = options.clock;
  // rfind with position 0 tests for a prefix. The 5 below skips "lazy:", so "lazy:3" gives level
  // 3.
  if (options.subject.rfind("lazy:", 0) == 0) {
    if (!walkLazy(std::atoi(options.subject.c_str() + 5), route)) return 1;
  } else {
    Plan plan;
    if (!loadPlan(options.subject, plan) || !walkPlan(options.subject, plan, route)) return 1;
    if (!options.clockGiven) clock = plan.clock;
  }
  std::printf("level %d: %zu routed frames", route.level, route.keys.size());
  // Frame 0 stands for a route without a drop, which then prints no keg cell.
  if (route.dropFrame) {
    std::printf(", keg dropped in frame %d in cell (%d, %d)", route.dropFrame, route.kegColumn,
                route.kegRow);
  }
  std::printf("\n");
  const Outcome outcome = replayRoute(route, clock, MaxRunFrames, options.trace);
  std::printf("clock %u: %s\n", (unsigned)clock, describeOutcome(outcome).c_str());
  std::printf("barrels standing:%s\npickups left:%s\n",
              outcome.standing.empty() ? " none" : outcome.standing.c_str(),
              outcome.pickupsLeft.empty() ? " none" : outcome.pickupsLeft.c_str());
  return 0;
}

// The clocks of the robustness runs: spread far apart, none special.
uint32_t robustnessClock(int run) {
  // Runs 0, 1 and 2 get 7013, 111742 and 216471. The value depends on the run number alone, so all
  // routes and persons meet the same clocks and their wins can be compared. The unsigned sum wraps
  // round for very large run numbers.
  return 7013u + (uint32_t)run * 104729u;
}

// The three counts are taken independently of each other, so they need not add up to the number of
// runs. winningScores holds one entry for each win, while leads may hold fewer entries than there
// were runs.
struct Tally {
  int wins = 0, killed = 0, diverged = 0;
  // Each run's tightest lead over the fire (in frames of his walk), for the runs in which the
  // fire lit while he still carried the keg.
  std::vector<int> leads;
  std::vector<uint32_t> winningScores;
};

// Plays the route once for each clock. Both lists leave here in ascending order, which scoreCell
// and leadCell rely on to find the best, the least and the median by position.
Tally tally(const Route& route, int runs) {
  Tally t;
  for (int run = 0; run < runs; ++run) {
    const Outcome o = replayRoute(route, robustnessClock(run), MaxRunFrames);
    if (o.won) {
      ++t.wins;
      t.winningScores.push_back(o.score);
    }
    if (o.exploded) ++t.killed;
    if (o.divergedFrame) ++t.diverged;
    // A negative lead marks a run with nothing to measure; keeping it would falsify the least and
    // the median.
    if (o.leastLead >= 0) t.leads.push_back(o.leastLead);
  }
  std::sort(t.winningScores.begin(), t.winningScores.end());
  std::sort(t.leads.begin(), t.leads.end());
  return t;
}

// Expects ascending scores and gives the last one as the best, or the median. An even count
// averages the two in the middle, rounded down: 900, 1000, 1031 and 1100 give 1015. The sum is
// made in 64 bits, as two large scores could overflow 32.
std::string scoreCell(const std::vector<uint32_t>& scores, bool median) {
  if (scores.empty()) return "-";
  if (!median) return std::to_string(scores.back());
  const size_t n = scores.size();
  const uint32_t value =
      n % 2 ? scores[n / 2] : (uint32_t)(((uint64_t)scores[n / 2 - 1] + scores[n / 2]) / 2);
  return std::to_string(value);
}

// "least / median" of the runs' leads, or a word when the keg was always down before the fuse lit.
std::string leadCell(const std::vector<int>& leads) {
  // Expects ascending leads. With an even count the median is the upper of the two middle values,
  // not their average: 3, 5, 8 and 9 give "3 / 8".
  if (leads.empty()) return "keg down first";
  return std::to_string(leads.front()) + " / " + std::to_string(leads[leads.size() / 2]);
}

// How a person does over the runs, reacting reaction frames late: his wins and their scores.
std::vector<uint32_t> personScores(const Plan& plan, int reaction, int runs) {
  std::vector<uint32_t> scores;
  for (int run = 0; run < runs; ++run) {
    const PersonOutcome o = playAsPerson(plan, robustnessClock(run), reaction, MaxRunFrames);
    // Only wins are kept, so the size of the list is also the number of wins, and commandTable
    // prints it as such.
    if (o.won) scores.push_back(o.score);
  }
  std::sort(scores.begin(), scores.end());
  return scores;
}

// Serves two tables of different width. lead, person and tail bring their own " | " separators:
// filled in, they make the ten columns of the solutions table; empty, they leave the six of the
// lazy one.
void printRow(int level, const Tally& t, int runs, const std::string& lead,
              const std::string& person, const std::string& tail) {
  std::printf("| %d | %s | %s%d/%d | %s%d | %s | %s%s |\n", level, levelName(level), lead.c_str(),
              t.wins, runs, person.c_str(), t.killed, scoreCell(t.winningScores, false).c_str(),
              scoreCell(t.winningScores, true).c_str(), tail.c_str());
  // A level takes many replays, so each row is pushed out as soon as it is done.
  std::fflush(stdout);
}

// The plans of the table: every level present whose plan can be read and walked.
struct Subjects {
  // The three lists are indexed by level number. Where have is false, the plan and the solution
  // may be empty or half filled and must not be used.
  std::vector<Plan> plans = std::vector<Plan>(LevelCount);
  std::vector<Route> solutions = std::vector<Route>(LevelCount);
  std::vector<bool> have = std::vector<bool>(LevelCount, false);
  int status = 0;
};

// Collects what can be used and carries on past a bad plan, so one fault costs one row and not the
// table; status then becomes 1 for the exit code.
Subjects loadSubjects(const Options& options, const std::string& scratch) {
  Subjects s;
  for (int level = 0; level < LevelCount; ++level) {
    const std::string path = options.plans + "/map" + std::to_string(level) + ".plan";
    // A level without a map, or one left out by --level, is skipped without counting as a fault. A
    // level with a map but no plan does count as one.
    if (!levelPresent(scratch, level) || (options.only >= 0 && level != options.only)) continue;
    Plan& plan = s.plans[level];
    if (!fs::exists(pathFromUtf8(path)) || !loadPlan(path, plan)) {
      s.status = 1;
      continue;
    }
    // The file's name decides the row, so a plan for another level would put its results under the
    // wrong number and name.
    if (plan.level != level) {
      std::fprintf(stderr, "blastwick-route: %s plays level %d\n", path.c_str(), plan.level);
      s.status = 1;
      continue;
    }
    if (!walkPlan(path, plan, s.solutions[level])) {
      s.status = 1;
      continue;
    }
    s.have[level] = true;
  }
  return s;
}

// The best a family of routes does: its most winning member and how often it won.
struct Best {
  int wins = 0;
  std::string which, score;
};

// Only a strictly higher number of wins replaces the best, so among equals the first one tried
// stays. A family that never wins keeps 0 wins, which bestCell prints as "loses".
void consider(Best& best, const Route& route, int runs, const std::string& which) {
  const Tally t = tally(route, runs);
  if (t.wins > best.wins) best = {t.wins, which, scoreCell(t.winningScores, true)};
}

// "wins 12/50 (9 east, score 1031)": the member and the median score of its wins.
std::string bestCell(const Best& best, int runs) {
  if (best.wins == 0) return "loses";
  return "wins " + std::to_string(best.wins) + "/" + std::to_string(runs) + " (" + best.which +
         ", score " + best.score + ")";
}

// Tries each member of the three families over the same clocks and keeps the best of each. A
// member that cannot be routed is passed over without a message, as many drop points may simply
// not work.
void printCheapRow(int level, const Plan& plan, int runs) {
  static const char* const directions[4] = {"east", "west", "south", "north"};
  Best straight, nearest, back;
  Route route;
  std::string error;
  for (int direction = 0; direction < 4; ++direction) {
    // Walks of 0 up to and including this length are tried. Lengths of 3, 0, 2 and 5 give 11
    // candidates: the spawn cell once, and 10 cells away from it.
    const int length = straightWalkLength(level, direction);
    for (int cells = 0; cells <= length; ++cells) {
      if (cells == 0 && direction > 0) continue;  // the spawn cell itself, once
      if (routeStraightDrop(level, direction, cells, route, error)) {
        consider(straight, route, runs,
                 std::to_string(cells) + " " + (cells ? directions[direction] : "at the spawn"));
      }
    }
  }
  if (routeNearestGroup(level, route, error)) {
    consider(
        nearest, route, runs,
        "keg at (" + std::to_string(route.kegColumn) + ", " + std::to_string(route.kegRow) + ")");
  }
  // Points are counted from 1 here, unlike the cells of the straight walk, which start at 0.
  for (int points = 1; points <= turnBackPoints(plan); ++points) {
    if (routeTurnBack(plan, points, route, error)) {
      consider(
          back, route, runs,
          "keg at (" + std::to_string(route.kegColumn) + ", " + std::to_string(route.kegRow) + ")");
    }
  }
  std::printf("| %d | %s | %s | %s | %s |\n", level, levelName(level),
              bestCell(straight, runs).c_str(), bestCell(nearest, runs).c_str(),
              bestCell(back, runs).c_str());
  std::fflush(stdout);
}

void printCheapTable(const Subjects& s, int runs) {
  std::printf(
      "Cheap strategies, %d clock values each: the keg down at the end of a straight walk of up "
      "to %d cells from the spawn, then away; beside the nearest barrel, then away; on the "
      "solution's way before its drop point, then back the way he came. The best of each family:"
      "\n\n| Level | Name | Straight walk | Nearest barrels | Turn back |\n|---|---|---|---|---|\n",
      runs, StraightWalkCells);
  // Uses have from loadSubjects, so a level gets a row only if its solution could be walked,
  // although the cheap routes do not play that solution.
  for (int level = 0; level < LevelCount; ++level) {
    if (s.have[level]) printCheapRow(level, s.plans[level], runs);
  }
}

// Prints the solutions, the lazy routes and the cheap strategies in turn, each over the same
// clocks. Tables go to standard output and complaints to standard error, so the output can be kept
// as it is.
int commandTable(const Options& options, const std::string& scratch) {
  if (options.plans.empty()) return usage();
  const Subjects s = loadSubjects(options, scratch);
  std::vector<Route> lazies(LevelCount);
  int status = s.status;
  std::vector<bool> lazyHave(LevelCount, false);
  for (int level = 0; level < LevelCount; ++level) {
    if (!s.have[level]) continue;
    // All lazy routes are built before the first table is printed, so their errors come ahead of
    // it. A failure costs the level its lazy row but not its solution row.
    if (walkLazy(level, lazies[level])) {
      lazyHave[level] = true;
    } else {
      status = 1;
    }
  }
  std::printf(
      "Solutions, %d clock values each (scores of the won runs; the lead over the fire in "
      "frames of his walk, the tightest and the median of the runs; a person's wins reacting "
      "10 and 15 frames late):\n\n"
      "| Level | Name | Lead, least / median | Wins | Person R=10 | Person R=15 | Miner killed | "
      "Best score | Median score | Person's median score, R=10 |\n"
      "|---|---|---|---|---|---|---|---|---|---|\n",
      options.runs);
  int divergedRuns = 0;
  for (int level = 0; level < LevelCount; ++level) {
    if (!s.have[level]) continue;
    const Tally t = tally(s.solutions[level], options.runs);
    divergedRuns += t.diverged;
    // The delays are fixed at 10 and 15 frames to match the column headings; --reaction has an
    // effect only in commandPerson.
    const std::vector<uint32_t> quick = personScores(s.plans[level], 10, options.runs);
    const std::vector<uint32_t> slow = personScores(s.plans[level], 15, options.runs);
    const std::string person = std::to_string(quick.size()) + "/" + std::to_string(options.runs) +
                               " | " + std::to_string(slow.size()) + "/" +
                               std::to_string(options.runs) + " | ";
    printRow(level, t, options.runs, leadCell(t.leads) + " | ", person,
             " | " + scoreCell(quick, true));
  }
  std::printf(
      "\nLazy strategy (keg dropped at the spawn cell, then walk away), same clocks:\n\n"
      "| Level | Name | Wins | Miner killed | Best score | Median score |\n"
      "|---|---|---|---|---|---|\n");
  for (int level = 0; level < LevelCount; ++level) {
    if (lazyHave[level])
      printRow(level, tally(lazies[level], options.runs), options.runs, "", "", "");
  }
  std::printf("\n");
  printCheapTable(s, options.runs);
  // Counts the solution runs only, and warns without changing the exit code: a run that strayed is
  // still tallied above by how it ended.
  if (divergedRuns) {
    std::fprintf(stderr, "blastwick-route: in %d solution runs the miner left his planned way\n",
                 divergedRuns);
  }
  return status;
}

int commandCheap(const Options& options, const std::string& scratch) {
  if (options.plans.empty()) return usage();
  const Subjects s = loadSubjects(options, scratch);
  printCheapTable(s, options.runs);
  return s.status;
}

// A person's runs of one plan: one line a run, then the count.
int commandPerson(const Options& options) {
  Plan plan;
  if (!loadPlan(options.subject, plan)) return 1;
  Route route;
  // The route is not used further: playAsPerson works from the plan. Walking it first stops with a
  // message when the plan cannot be walked at all.
  if (!walkPlan(options.subject, plan, route)) return 1;
  int wins = 0;
  for (int run = 0; run < options.runs; ++run) {
    const uint32_t clock = robustnessClock(run);
    const PersonOutcome o = playAsPerson(plan, clock, options.reaction, MaxRunFrames);
    wins += o.won ? 1 : 0;
    std::printf("clock %u: %s, %d%% of %d%%, score %u", (unsigned)clock,
                o.won ? "won" : (o.exploded ? "miner killed" : "lost"), o.percent, o.goal,
                (unsigned)o.score);
    if (o.exploded) {
      // Turns the position into a cell at 16 units each, dropping the fraction: 100 becomes cell
      // 6.
      std::printf(" (in frame %d in cell (%d, %d))", o.deathFrame, (int)(o.deathX / 16.0f),
                  (int)(o.deathY / 16.0f));
    }
    std::printf("\n");
  }
  std::printf("level %d, reaction %d frames: %d/%d won\n", plan.level, options.reaction, wins,
              options.runs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  useBinaryStandardOutput();
  std::vector<std::string> arguments = utf8Arguments(argc, argv);
  // parseArguments wants a char** as main gets it. The pointers lead into the strings of
  // arguments, which must not be changed or destroyed while they are in use. No null pointer ends
  // the list, so its length is passed along.
  std::vector<char*> pointers;
  for (std::string& a : arguments) pointers.push_back(a.data());
  Options options;
  if (!parseArguments(int(pointers.size()), pointers.data(), options)) return usage();
  std::string scratch;
  if (!prepareScratch(options.data, scratch)) return 1;
  // Stays 2 when no command below matches. The scratch folder exists by then, so the branches set
  // status instead of returning, and every command passes through removeScratch.
  int status = 2;
  if (options.command == "script") {
    status = commandScript(options);
  } else if (options.command == "lazy") {
    status = commandLazy(options);
  } else if (options.command == "replay") {
    status = commandReplay(options);
  } else if (options.command == "table") {
    status = commandTable(options, scratch);
  } else if (options.command == "cheap") {
    status = commandCheap(options, scratch);
  } else if (options.command == "person") {
    status = commandPerson(options);
  } else {
    usage();
  }
  removeScratch(scratch);
  return status;
}
