// Saving that never leaves half a file: the new content goes to a temporary file in the same
// folder, is flushed to disk, and is then renamed over the old file. Every save has a temporary
// name of its own ("map3.map.<process>.<count>.tmp"), so two running copies of the game saving one
// file never write into each other's; a reader sees the whole old file or the whole new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/files.h"

// Writes bytes to path (UTF-8) through a temporary file; false (and nothing left behind) on
// failure, with a short reason for the player in `reason` when given ("the disk is full"). A path
// that is a link is written through: the file it points to is replaced and the link stays.
bool writeFileSafely(const std::string& path, const uint8_t* bytes, size_t size,
                     std::string* reason = nullptr);

// The temporary file the next writeFileSafely of path writes before renaming it over path.
std::string safeWriteTempPath(const std::string& path);

#ifdef BW_SAFE_WRITE_STEPS
// Only in the tests' build of this file: called (when set) at each step of writeFileSafely with
// the step's name: "opened" (the temporary file exists, empty), "half-written" (half the bytes are
// in it), "written" (all bytes are on disk, the old file untouched), "renamed" (the new file is in
// place). The tests use it to stop a save part-way, as a crash would; the game's own build has no
// such hook.
extern void (*safeWriteStepHook)(const char* step);
#endif
