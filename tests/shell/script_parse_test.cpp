// The headless runner's script and command line: what a good script turns into, and which shot
// names and arguments are let through. The refusal of bad lines is tested end to end by the
// script_format whole-program test.
#include <gtest/gtest.h>

#include "core/input.h"
#include "shell/entry.h"
#include "shell/script.h"

// Hands the parsers literal scripts, shot names and arguments, and checks what comes back field by
// field. A script splits in two: what stands before the first hold goes to atStart, and each hold
// opens a step whose after list collects the directives up to the next hold. Two tests pass the
// same result objects to a second call on purpose, so anything left over from the first call would
// show. The name, argument and renderer tests run tables in which near misses stand beside good
// input.
TEST(ScriptParse, DirectivesJoinTheHoldBeforeThem) {
  const std::string text =
      "# a comment\n"
      "clock 250\n"
      "close\n"
      "\n"
      "hold 3 UP RCONTROL mouse -5 600 rmb\n"
      "shot first.png\n"
      "state\n"
      "hold 2 lmb wheel -3\n"
      "hold 1\n"
      "clock 4294967295\n";
  Script script;
  std::vector<ScriptError> errors;
  ASSERT_TRUE(parseScript(text, script, errors));
  EXPECT_TRUE(errors.empty());

  // The comment and the blank line add no action, so only clock 250 and close are here.
  ASSERT_EQ(script.atStart.size(), 2u);
  EXPECT_EQ(script.atStart[0].kind, ScriptActionKind::Clock);
  EXPECT_EQ(script.atStart[0].clockMs, 250u);
  EXPECT_EQ(script.atStart[1].kind, ScriptActionKind::Close);

  ASSERT_EQ(script.steps.size(), 3u);
  const ScriptStep& first = script.steps[0];
  EXPECT_EQ(first.hold.frames, 3u);
  // Keys keep the order they were written in; the mouse and rmb words set fields of their own.
  EXPECT_EQ(first.hold.keys, (std::vector<int32_t>{KeyUp, KeyRControl}));
  EXPECT_TRUE(first.hold.moveMouse);
  EXPECT_EQ(first.hold.mouseX, -5);
  EXPECT_EQ(first.hold.mouseY, 600);
  EXPECT_FALSE(first.hold.leftButton);
  EXPECT_TRUE(first.hold.rightButton);
  ASSERT_EQ(first.after.size(), 2u);
  EXPECT_EQ(first.after[0].kind, ScriptActionKind::Shot);
  EXPECT_EQ(first.after[0].shotName, "first.png");
  EXPECT_EQ(first.after[1].kind, ScriptActionKind::State);

  // A hold without "mouse" leaves the cursor where it was.
  EXPECT_FALSE(script.steps[1].hold.moveMouse);
  EXPECT_TRUE(script.steps[1].hold.leftButton);
  EXPECT_EQ(script.steps[1].hold.wheel, -3);
  EXPECT_EQ(first.hold.wheel, 0);
  EXPECT_TRUE(script.steps[1].after.empty());
  ASSERT_EQ(script.steps[2].after.size(), 1u);
  // The largest 32-bit unsigned value must come through whole; a signed 32-bit read could not hold
  // it.
  EXPECT_EQ(script.steps[2].after[0].clockMs, 4294967295u);
}

TEST(ScriptParse, ReparsingStartsFromNothing) {
  Script script;
  std::vector<ScriptError> errors;
  ASSERT_FALSE(
      parseScript("hold 1\nhold 0\nfly\nhold 1 wheel 101\nhold 1 wheel\n", script, errors));
  ASSERT_EQ(errors.size(), 4u);
  EXPECT_EQ(errors[0].line, 2);
  EXPECT_EQ(errors[1].line, 3);
  EXPECT_EQ(errors[2].line, 4);
  EXPECT_EQ(errors[3].line, 5);
  // The four errors and any step from the failed call must be gone: one step of 4 frames remains.
  ASSERT_TRUE(parseScript("hold 4\n", script, errors));
  EXPECT_TRUE(errors.empty());
  ASSERT_EQ(script.steps.size(), 1u);
  EXPECT_EQ(script.steps[0].hold.frames, 4u);
}

TEST(ScriptParse, ShotNamesStayInsideTheOutputFolder) {
  // A name needs something before a lower-case .png ending. Two dots in a row are refused even
  // without a folder, as in a..png, while a.png.png passes.
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"menu.png", true},      {"frame-12_b.png", true},
      {"a.png.png", true},     {".png", false},
      {"menu.PNG", false},     {"menu.png.txt", false},
      {"../menu.png", false},  {"a..png", false},
      {"dir/menu.png", false}, {"dir\\menu.png", false},
      {"/tmp/x.png", false},   {"C:x.png", false},
      {"a\tb.png", false},     {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isSafeShotName(c.name), c.safe) << c.name;
}

TEST(RunnerArguments, ReadsEveryOptionAndRefusesTheRest) {
  RunnerOptions options;
  std::string error;
  const char* full[] = {"bh",    "--script", "s.txt",        "--data", "d",
                        "--out", "o",        "--max-frames", "0"};
  // The array has nine entries and no null after them, so the count is the parser's only bound.
  ASSERT_TRUE(parseRunnerArguments(9, full, options, error)) << error;
  EXPECT_EQ(options.dataFolder, "d");
  EXPECT_EQ(options.scriptPath, "s.txt");
  EXPECT_EQ(options.outFolder, "o");
  EXPECT_EQ(options.maxFrames, 0u);

  const char* least[] = {"bh", "--data", "d", "--script", "s.txt"};
  // options still holds "o" and 0 from the call above, so the defaults show only if parsing resets
  // it.
  ASSERT_TRUE(parseRunnerArguments(5, least, options, error)) << error;
  EXPECT_EQ(options.outFolder, ".");
  EXPECT_EQ(options.maxFrames, 1000000u);

  const std::vector<std::vector<const char*>> bad = {
      {"bh", "--data", "d"},
      {"bh", "--script", "s.txt"},
      {"bh", "--data", "d", "--script"},
      {"bh", "--data", "d", "--script", "s.txt", "--max-frames", "-3"},
      {"bh", "--data", "d", "--script", "s.txt", "--max-frames", "ten"},
      {"bh", "--data", "d", "--script", "s.txt", "--speed", "2"},
      {"bh", "d", "s.txt"},
  };
  for (const auto& args : bad) {
    // Without this, a message left by an earlier case would satisfy the check below.
    error.clear();
    EXPECT_FALSE(parseRunnerArguments(static_cast<int>(args.size()), args.data(), options, error))
        << args.back();
    EXPECT_FALSE(error.empty());
  }
}

// Case and surrounding spaces count, and a null command line gives the default renderer.
TEST(Entry, OnlyTheExactWordOpenglPicksOpenGL) {
  const struct {
    const char* commandLine;
    RendererKind kind;
  } cases[] = {
      {"opengl", RendererKind::OpenGL},       {"", RendererKind::SdlDefault},
      {"OpenGL", RendererKind::SdlDefault},   {"OPENGL", RendererKind::SdlDefault},
      {" opengl", RendererKind::SdlDefault},  {"opengl ", RendererKind::SdlDefault},
      {"opengl x", RendererKind::SdlDefault}, {"directx", RendererKind::SdlDefault},
      {nullptr, RendererKind::SdlDefault},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rendererFromCommandLine(c.commandLine), c.kind)
        << (c.commandLine ? c.commandLine : "(null)");
  }
}
