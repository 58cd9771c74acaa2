// Progress on the level list: every level row shows a medal for its best score, bronze for a win,
// silver and gold at score thresholds of its own; a custom level's row shows only a won mark.
// Everything comes from the high-score files (a score is only entered on a win). The thresholds
// are published in data/levels/README.md, and a test keeps the two the same.
#pragma once

#include <cstdint>

enum class Medal : uint8_t { None, Bronze, Silver, Gold };

struct MedalThresholds {
  uint32_t silver;
  uint32_t gold;
};

constexpr int MedalLevels = 10;
extern const MedalThresholds medalThresholds[MedalLevels];

// The medal a best score of the level in slot earns: None for no win (a best score of 0), Bronze
// for a win, Silver and Gold from the level's thresholds up. A slot without thresholds (a custom
// level) earns Bronze at most.
Medal medalFor(int slot, uint32_t bestScore);

// Loads and frees the medal and won-mark pictures; the menu keeps them while it runs.
void loadMedalImages();
void freeMedalImages();
// Reads the best score of every level and custom slot again: when the menu opens and after
// anything that may have written a score file.
void refreshBestScores();
// The medal of the level row whose box has its top-right corner at (right, top); nothing when the
// level has not been won.
void drawLevelMedal(int slot, float right, float top);
// The won mark of the custom level's box with its top-right corner at (right, top).
void drawWonMark(int slot, float right, float top);
