// Every run of a level is recorded as it is played: the seed, the map's fingerprint and the run
// keys of each frame. A won run that takes first place in its level's table keeps its record as
// maps\map<N>.rpl. Play-tests and replays record nothing.
#pragma once

#include <cstdint>

#include "game/replay_file.h"

// The record of the run in progress (or the last one).
extern Replay runRecording;

// Starts the record of a run of slot; called just before the run's setup, while the generator
// still holds the seed the menu gave it.
void beginRunRecording(uint8_t slot);
// How many runs have been recorded since the program started (a run may have written a replay).
uint32_t runsRecorded();
// Adds the keys of one frame of play.
void recordRunFrame(uint8_t keys);
// Writes the record as the slot's replay file, crash-safely; false when there is nothing whole to
// write or the file cannot be written.
bool saveRunRecording(uint32_t score);
