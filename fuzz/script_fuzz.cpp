// A blastwick-headless script from anywhere: the runner's parser either takes it whole, with every
// key a known one and every screenshot name inside the output folder, or refuses it with the
// lines that are wrong.
#include <algorithm>
#include <string>
#include <vector>

#include "core/input.h"
#include "fuzz_world.h"
#include "shell/script.h"

namespace {

void checkAction(const ScriptAction& action) {
  if (action.kind == ScriptActionKind::Shot) FUZZ_CHECK(isSafeShotName(action.shotName));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
  Script script;
  std::vector<ScriptError> errors;
  const bool ok = parseScript(text, script, errors);
  FUZZ_CHECK(ok == errors.empty());
  if (!ok) {
    int last = 0;
    for (const ScriptError& error : errors) {
      FUZZ_CHECK(error.line > last && error.line <= lines);
      FUZZ_CHECK(!error.reason.empty());
      last = error.line;
    }
    return 0;
  }
  for (const ScriptAction& action : script.atStart) {
    FUZZ_CHECK(action.kind == ScriptActionKind::Clock || action.kind == ScriptActionKind::Close);
  }
  for (const ScriptStep& step : script.steps) {
    FUZZ_CHECK(step.hold.frames >= 1);
    for (int32_t key : step.hold.keys) FUZZ_CHECK(key >= 0 && key < KeyIdEnd);
    for (const ScriptAction& action : step.after) checkAction(action);
  }
  return 0;
}
