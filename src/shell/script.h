// The headless script runner: a text script plays the whole program on the headless backend,
// frame by frame, and the runner prints what happened (sounds, screenshots, state reports).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the player holds for a run of frames.
struct ScriptHold {
  uint32_t frames = 1;
  std::vector<int32_t> keys;  // KeyId values
  bool moveMouse = false;
  int mouseX = 0;
  int mouseY = 0;
  bool leftButton = false;
  bool rightButton = false;
  int wheel = 0;  // notches the wheel turns in the hold's first frame, positive away
  // Keys pressed and let go again before the hold's first frame is stepped (KeyId values): that
  // step sees each pressed once, though not held.
  std::vector<int32_t> taps;
};

enum class ScriptActionKind { Shot, State, Clock, Close };

// A directive acting between two frames.
struct ScriptAction {
  ScriptActionKind kind = ScriptActionKind::Close;
  std::string shotName;  // Shot: a plain file name ending in ".png"
  uint32_t clockMs = 0;  // Clock
};

// One hold and the directives that follow it, which act at the end of the hold's last frame.
struct ScriptStep {
  ScriptHold hold;
  std::vector<ScriptAction> after;
};

struct Script {
  std::vector<ScriptAction> atStart;  // clock and close before the first hold
  std::vector<ScriptStep> steps;
};

struct ScriptError {
  int line;  // counted from 1
  std::string reason;
};

// The longest line a script may hold; a longer one is an error of its own (no real line comes
// near).
constexpr size_t MaxScriptLine = 4096;

// Parses a whole script. Every bad line is listed; the script is usable only when none is.
bool parseScript(const std::string& text, Script& script, std::vector<ScriptError>& errors);

// True for a screenshot name that stays inside the output folder: a plain file name ending in
// ".png", without separators or "..".
bool isSafeShotName(const std::string& name);

// The text with every byte outside printable ASCII written as \xNN: a script's words go to a
// terminal in error messages, where an ESC would start a control sequence and a NUL would end the
// message early.
std::string printableText(const std::string& text);

// Which frames the runner draws. Every frame is stepped and presented in each case.
enum class RunnerDrawing {
  Looked,  // by default: only a frame a shot saves, the same pixels drawing every frame gives
  Every,   // --draw-all: every frame, as the game in a window does
  None,    // --no-draw: none at all; a script that takes a shot is refused
};

struct RunnerOptions {
  std::string dataFolder;
  std::string scriptPath;
  std::string outFolder = ".";
  uint64_t maxFrames = 1000000;
  // --replay FILE: the program is the replay alone instead of the menu; the script (optional then)
  // holds keys and takes pictures while it plays.
  std::string replayPath;
  // Which frames are drawn; the event lines and the files written are the same whichever it is.
  RunnerDrawing drawing = RunnerDrawing::Looked;
};

// Reads the command line; false with a reason when it cannot be used.
bool parseRunnerArguments(int argc, const char* const* argv, RunnerOptions& options,
                          std::string& error);

// The reason a script cannot be run with these options (a shot under --no-draw), or empty.
std::string scriptRefusal(const Script& script, const RunnerOptions& options);

// Runs the program on the headless backend under the script and prints the event lines; returns
// the program's exit code (3 when a screenshot could not be written).
int runScript(const Script& script, const RunnerOptions& options);

// The whole runner: arguments, script, run. Exit code 2 for a bad command line or script.
int headlessMain(int argc, const char* const* argv);
