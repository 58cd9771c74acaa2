#include "script_writer.h"

#include <algorithm>

namespace {

std::string keyWords(uint8_t keys) {
  std::string words;
  if (keys & HoldLeft) words += " LEFT";
  if (keys & HoldRight) words += " RIGHT";
  if (keys & HoldUp) words += " UP";
  if (keys & HoldDown) words += " DOWN";
  if (keys & HoldDrop) words += " RETURN";
  return words;
}

void hold(std::string& text, size_t frames, uint8_t keys) {
  if (frames > 0) text += "hold " + std::to_string(frames) + keyWords(keys) + "\n";
}

}  // namespace

std::string writeScript(const ScriptRequest& request) {
  const Route& route = *request.route;
  const bool shots = !request.shotPrefix.empty();
  std::string text = "# " + request.title + "\n";
  text += "# Made by blastwick-route; change the plan, not this file.\n";
  // The menu's keys count as held when it starts: one empty frame lets them go.
  text += "hold 1\n";
  // Down from the first row, or up round the end of the table when that is shorter.
  const int level = route.level;
  const bool down = level <= 6;
  const int presses = down ? level : 12 - level;
  for (int i = 0; i < presses; ++i) {
    hold(text, 1, down ? HoldDown : HoldUp);
    hold(text, 1, 0);
  }
  if (shots) text += "shot " + request.shotPrefix + "-menu.png\n";
  text += "clock " + std::to_string(request.clock) + "\n";
  // Run frame 1 is the frame of the choice itself.
  size_t shot = 0;
  size_t frame = 0;
  // Keys after the run has scored itself would only play on its panel.
  const size_t count = std::min(route.keys.size(), (size_t)std::max(request.endFrame, 1));
  while (frame < count) {
    size_t next = frame + 1;
    while (next < count && route.keys[next] == route.keys[frame]) ++next;
    // A screenshot splits a hold at the frame it follows.
    if (shots && shot < route.shots.size())
      next = std::min(next, std::max(route.shots[shot].first, frame + 1));
    hold(text, next - frame, route.keys[frame]);
    frame = next;
    while (shots && shot < route.shots.size() && route.shots[shot].first <= frame) {
      text += "shot " + request.shotPrefix + "-" + route.shots[shot].second + "\n";
      ++shot;
    }
  }
  // Wait for the run to score itself, and a frame more to show its panel.
  const size_t last = (size_t)std::max(request.endFrame, (int)count) + 1;
  hold(text, last - count, 0);
  if (shots) text += "shot " + request.shotPrefix + "-results.png\n";
  text += "state\n";
  return text;
}
