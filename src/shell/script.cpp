#include "shell/script.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "core/input.h"
#include "core/screen_loop.h"
#include "game/replay_run.h"
#include "game/state_report.h"
#include "game/tile_layer.h"
#include "kit/files.h"
#include "kit/headless.h"
#include "kit/kit.h"
#include "shell/entry.h"
#include "shell/replay_entry.h"

namespace {

// ---- parsing ------------------------------------------------------------------------------------

// A whole number of plain decimal digits, with a leading '-' only where negative is allowed,
// inside [low, high]. "+5", "0x10", "1e3", "5." and empty text are not numbers.
bool parseWhole(const std::string& token, bool allowNegative, int64_t low, int64_t high,
                int64_t& value) {
  size_t i = 0;
  bool negative = false;
  if (allowNegative && !token.empty() && token[0] == '-') {
    negative = true;
    i = 1;
  }
  if (i == token.size() || token.size() - i > 12) return false;
  int64_t v = 0;
  for (; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') return false;
    v = v * 10 + (token[i] - '0');
  }
  if (negative) v = -v;
  if (v < low || v > high) return false;
  value = v;
  return true;
}

std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// Parses the words of a hold line; an empty result means the line is good.
std::string parseHold(const std::vector<std::string>& words, ScriptHold& hold) {
  if (words.size() < 2) return "hold needs a frame count";
  int64_t frames = 0;
  if (!parseWhole(words[1], false, 0, UINT32_MAX, frames)) {
    return "bad number '" + words[1] + "' (frames: a whole number from 1)";
  }
  if (frames == 0) return "hold 0: a hold lasts at least one frame";
  hold.frames = static_cast<uint32_t>(frames);
  for (size_t i = 2; i < words.size(); ++i) {
    const std::string& w = words[i];
    if (w == "lmb") {
      hold.leftButton = true;
    } else if (w == "rmb") {
      hold.rightButton = true;
    } else if (w == "mouse") {
      if (i + 2 >= words.size()) return "mouse needs X and Y";
      int64_t x = 0, y = 0;
      if (!parseWhole(words[i + 1], true, INT16_MIN, INT16_MAX, x)) {
        return "bad number '" + words[i + 1] + "' (mouse X)";
      }
      if (!parseWhole(words[i + 2], true, INT16_MIN, INT16_MAX, y)) {
        return "bad number '" + words[i + 2] + "' (mouse Y)";
      }
      hold.moveMouse = true;
      hold.mouseX = static_cast<int>(x);
      hold.mouseY = static_cast<int>(y);
      i += 2;
    } else if (w == "wheel") {
      int64_t notches = 0;
      if (i + 1 >= words.size() || !parseWhole(words[i + 1], true, -100, 100, notches)) {
        return "wheel needs a number of notches from -100 to 100";
      }
      hold.wheel = static_cast<int>(notches);
      i += 1;
    } else if (w.compare(0, 4, "tap:") == 0) {
      const int32_t key = keyIdByName(w.c_str() + 4);
      if (key < 0) return "unknown key '" + w.substr(4) + "' after tap:";
      hold.taps.push_back(key);
    } else {
      const int32_t key = keyIdByName(w.c_str());
      if (key < 0) return "unknown key '" + w + "'";
      hold.keys.push_back(key);
    }
  }
  return "";
}

// Parses a directive that acts between frames; an empty result means the line is good.
std::string parseAction(const std::vector<std::string>& words, bool afterHold,
                        ScriptAction& action) {
  const std::string& name = words[0];
  size_t wanted = 1;
  if (name == "shot") {
    action.kind = ScriptActionKind::Shot;
    if (words.size() < 2) return "shot needs a file name NAME.png";
    if (!isSafeShotName(words[1])) {
      return "bad shot name '" + words[1] + "' (a plain file name ending in .png)";
    }
    action.shotName = words[1];
    wanted = 2;
  } else if (name == "state") {
    action.kind = ScriptActionKind::State;
  } else if (name == "clock") {
    action.kind = ScriptActionKind::Clock;
    if (words.size() < 2) return "clock needs milliseconds";
    int64_t ms = 0;
    if (!parseWhole(words[1], false, 0, UINT32_MAX, ms)) {
      return "bad number '" + words[1] + "' (milliseconds: 0 to 4294967295)";
    }
    action.clockMs = static_cast<uint32_t>(ms);
    wanted = 2;
  } else if (name == "close") {
    action.kind = ScriptActionKind::Close;
  } else {
    return "unknown directive '" + name + "'";
  }
  if (words.size() > wanted) return "unexpected '" + words[wanted] + "' after " + name;
  const bool needsFrame =
      action.kind == ScriptActionKind::Shot || action.kind == ScriptActionKind::State;
  if (needsFrame && !afterHold) return name + " before the first hold: no frame yet";
  return "";
}

// ---- running ------------------------------------------------------------------------------------

struct Runner {
  const Script* script = nullptr;
  const RunnerOptions* options = nullptr;
  size_t step = 0;          // the step whose hold is in force
  uint32_t framesLeft = 0;  // frames of that hold still to be presented
  bool shotFailed = false;
  uint32_t replayFramesReported = 0;  // --replay: the frames of play whose state is printed
};

Runner runner;

void applyHold(const ScriptHold& hold) {
  headlessReleaseAll();
  for (int32_t key : hold.keys) headlessSetKey(virtualKeyOf(key), true);
  if (hold.moveMouse) headlessSetMouse(hold.mouseX, hold.mouseY);
  headlessSetButtons(hold.leftButton, hold.rightButton);
  headlessTurnWheel(hold.wheel);
  for (int32_t key : hold.taps) headlessTapKey(virtualKeyOf(key));
}

void takeShot(const std::string& name) {
  const uint32_t frame = headlessFramesPresented();
  const std::string path = runner.options->outFolder + "/" + name;
  std::string reason;
  if (!writePng(path, ScreenWidth, ScreenHeight, kitPresentedFrame(), &reason)) {
    std::fprintf(stderr, "shot %s: cannot write %s: %s\n", name.c_str(),
                 printableText(path).c_str(), reason.c_str());
    runner.shotFailed = true;
    return;
  }
  std::printf("%u shot %s\n", frame, name.c_str());
}

void act(const ScriptAction& action) {
  switch (action.kind) {
    case ScriptActionKind::Shot:
      takeShot(action.shotName);
      break;
    case ScriptActionKind::State:
      std::printf("%u state %s\n", headlessFramesPresented(), formatStateReport().c_str());
      break;
    case ScriptActionKind::Clock:
      headlessSetClock(action.clockMs);
      break;
    case ScriptActionKind::Close:
      headlessRequestClose();
      break;
  }
  std::fflush(stdout);
}

// The end of the script or of the frame budget: the player lets go of everything and closes the
// window.
void closeProgram() {
  headlessReleaseAll();
  headlessRequestClose();
}

// Asks for the next frame to be drawn when a shot will save it: the frame that ends a hold with a
// shot after it. The others are stepped and presented undrawn.
void wantLookedFrame() {
  if (runner.options->drawing != RunnerDrawing::Looked || runner.framesLeft != 1) return;
  for (const ScriptAction& action : runner.script->steps[runner.step].after) {
    if (action.kind == ScriptActionKind::Shot) drawNextScreenFrame();
  }
}

// Puts the hold of the current step in force, or closes when the script has run out.
void enterStep() {
  const std::vector<ScriptStep>& steps = runner.script->steps;
  if (runner.step < steps.size()) {
    applyHold(steps[runner.step].hold);
    runner.framesLeft = steps[runner.step].hold.frames;
  } else if (!runner.options->replayPath.empty()) {
    // A replay ends by itself: past the script's end it plays on with nothing held.
    headlessReleaseAll();
  } else {
    closeProgram();
  }
}

// --replay: the state after every frame of play, as a script's "state" after each frame would
// print it in the live run.
void reportReplayFrame() {
  if (runner.options->replayPath.empty() || !runIsReplay()) return;
  if (replayFramesPlayed() == runner.replayFramesReported) return;
  runner.replayFramesReported = replayFramesPlayed();
  std::printf("%u state %s\n", headlessFramesPresented(), formatStateReport().c_str());
  std::fflush(stdout);
}

// Called after every presented frame.
void onFramePresented() {
  reportReplayFrame();
  const std::vector<ScriptStep>& steps = runner.script->steps;
  if (runner.step < steps.size() && --runner.framesLeft == 0) {
    for (const ScriptAction& action : steps[runner.step].after) act(action);
    ++runner.step;
    enterStep();
  }
  if (runner.step < steps.size()) wantLookedFrame();
  if (headlessFramesPresented() >= runner.options->maxFrames) closeProgram();
}

// A script is a few kilobytes of text; these bounds keep a wrong file (a device, a log, a picture)
// from costing more than a moment and a few megabytes.
constexpr size_t MaxScriptBytes = size_t(4) << 20;

// Reads the script file: a plain file only (a device such as /dev/zero never ends, a named pipe
// waits for a writer), and no larger than MaxScriptBytes. False with the reason.
bool readScriptFile(const std::string& path, std::string& text, std::string& reason) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(pathFromUtf8(path), error);
  if (status.type() == std::filesystem::file_type::not_found) {
    reason = "there is no such file";
    return false;
  }
  if (!error && !std::filesystem::is_regular_file(status)) {
    reason = std::filesystem::is_directory(status) ? "it is a folder"
                                                   : "it is not a plain file (a device or a pipe)";
    return false;
  }
  errno = 0;
  FILE* file = openRegularFile(path);
  if (file == nullptr) {
    if (errno == EACCES || errno == EPERM) {
      reason = "no permission to read it";
    } else {
      reason = errno != 0 ? std::strerror(errno) : "it is not a plain file (a device or a pipe)";
    }
    return false;
  }
  char buffer[4096];
  size_t got;
  while (text.size() <= MaxScriptBytes && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
    text.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) {
    reason = "it could not be read to its end";
    return false;
  }
  if (text.size() > MaxScriptBytes) {
    reason = "it is larger than " + std::to_string(MaxScriptBytes >> 20) + " MB";
    return false;
  }
  return true;
}

const char* const usage =
    "usage: blastwick-headless --data DIR --script FILE [--out DIR] [--max-frames N]\n"
    "                          [--draw-all | --no-draw]\n"
    "       blastwick-headless --data DIR --replay FILE [--script FILE] [--out DIR]\n"
    "                          [--max-frames N] [--draw-all | --no-draw]\n";

}  // namespace

std::string printableText(const std::string& text) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x20 && u < 0x7F) {
      out += c;
    } else {
      out += "\\x";
      out += hex[u >> 4];
      out += hex[u & 15];
    }
  }
  return out;
}

bool isSafeShotName(const std::string& name) {
  const std::string suffix = ".png";
  if (name.size() <= suffix.size()) return false;
  if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  if (name.find("..") != std::string::npos) return false;
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
  }
  return true;
}

bool parseScript(const std::string& text, Script& script, std::vector<ScriptError>& errors) {
  script = Script();
  errors.clear();
  std::istringstream in(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.size() > MaxScriptLine) {
      errors.push_back(
          {lineNumber, "longer than " + std::to_string(MaxScriptLine) + " characters"});
      continue;
    }
    const std::vector<std::string> words = splitWords(line);
    if (words.empty() || words[0][0] == '#') continue;
    std::string reason;
    if (words[0] == "hold") {
      ScriptStep step;
      reason = parseHold(words, step.hold);
      if (reason.empty()) script.steps.push_back(step);
    } else {
      ScriptAction action;
      reason = parseAction(words, !script.steps.empty(), action);
      if (reason.empty()) {
        if (script.steps.empty()) {
          script.atStart.push_back(action);
        } else {
          script.steps.back().after.push_back(action);
        }
      }
    }
    if (!reason.empty()) errors.push_back({lineNumber, reason});
  }
  return errors.empty();
}

bool parseRunnerArguments(int argc, const char* const* argv, RunnerOptions& options,
                          std::string& error) {
  options = RunnerOptions();
  bool haveData = false, haveScript = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--no-draw" || option == "--draw-all") {
      options.drawing = option == "--no-draw" ? RunnerDrawing::None : RunnerDrawing::Every;
      continue;
    }
    if (option != "--data" && option != "--script" && option != "--out" &&
        option != "--max-frames" && option != "--replay") {
      error = "unknown option '" + option + "'";
      return false;
    }
    if (i + 1 >= argc) {
      error = option + " needs a value";
      return false;
    }
    const std::string value = argv[++i];
    if (option == "--data") {
      options.dataFolder = value;
      haveData = true;
    } else if (option == "--script") {
      options.scriptPath = value;
      haveScript = true;
    } else if (option == "--out") {
      options.outFolder = value;
    } else if (option == "--replay") {
      options.replayPath = value;
    } else {
      int64_t frames = 0;
      if (!parseWhole(value, false, 0, INT64_C(1) << 40, frames)) {
        error = "bad number '" + value + "' for --max-frames";
        return false;
      }
      options.maxFrames = static_cast<uint64_t>(frames);
    }
  }
  if (!haveData || (!haveScript && options.replayPath.empty())) {
    error = haveData ? "--script FILE is missing" : "--data DIR is missing";
    return false;
  }
  return true;
}

std::string scriptRefusal(const Script& script, const RunnerOptions& options) {
  if (options.drawing != RunnerDrawing::None) return "";
  for (const ScriptStep& step : script.steps) {
    for (const ScriptAction& action : step.after) {
      if (action.kind == ScriptActionKind::Shot) {
        return "shot " + action.shotName + ": no frame is drawn under --no-draw";
      }
    }
  }
  return "";
}

int runScript(const Script& script, const RunnerOptions& options) {
  kitUseHeadless();
  headlessReset();
  setProgramFolder(options.dataFolder);
  headlessSetPrintSounds(true);
  runner = Runner();
  runner.script = &script;
  runner.options = &options;
  for (const ScriptAction& action : script.atStart) act(action);
  enterStep();
  if (options.maxFrames == 0) closeProgram();
  headlessSetPresentHook(onFramePresented);
  // The kept tile layer's check compares every frame, so every frame is drawn while it is on.
  setScreenFramesDrawn(options.drawing == RunnerDrawing::Every || tileLayerChecked());
  if (runner.step < script.steps.size()) wantLookedFrame();

  const int code = options.replayPath.empty() ? gameMain("") : gameReplayMain(options.replayPath);

  setScreenFramesDrawn(true);
  headlessSetPresentHook(nullptr);
  // The last line names the code the process really ends with, a failed screenshot included.
  const int exitCode = code == 0 && runner.shotFailed ? 3 : code;
  std::printf("end %u exit %d\n", headlessFramesPresented(), exitCode);
  std::fflush(stdout);
  return exitCode;
}

int headlessMain(int argc, const char* const* argv) {
  RunnerOptions options;
  std::string error;
  if (!parseRunnerArguments(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n%s", printableText(error).c_str(), usage);
    return 2;
  }
  std::string text;
  // A replay needs no script: then nothing is held while it plays.
  if (!options.scriptPath.empty() && !readScriptFile(options.scriptPath, text, error)) {
    std::fprintf(stderr, "cannot read script %s: %s\n", printableText(options.scriptPath).c_str(),
                 error.c_str());
    return 2;
  }
  Script script;
  std::vector<ScriptError> errors;
  if (!parseScript(text, script, errors)) {
    for (const ScriptError& e : errors) {
      std::fprintf(stderr, "line %d: %s\n", e.line, printableText(e.reason).c_str());
    }
    return 2;
  }
  const std::string refusal = scriptRefusal(script, options);
  if (!refusal.empty()) {
    std::fprintf(stderr, "%s\n", printableText(refusal).c_str());
    return 2;
  }
  return runScript(script, options);
}
