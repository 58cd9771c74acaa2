// Saving that never leaves half a file: the new content goes to a temporary file in the same
// folder, is flushed to disk, and is then renamed over the old file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/files.h"

// Writes bytes to path (UTF-8) through a temporary file; false (and nothing left behind) on
// failure.
bool writeFileSafely(const std::string& path, const uint8_t* bytes, size_t size);

// The temporary file writeFileSafely writes before renaming it over path.
std::string safeWriteTempPath(const std::string& path);

#ifdef BW_SAFE_WRITE_STEPS
// Only in the tests' build of this file: called (when set) at each step of writeFileSafely with
// the step's name: "opened" (the temporary file exists, empty), "half-written" (half the bytes are
// in it), "written" (all bytes are on disk, the old file untouched), "renamed" (the new file is in
// place). The tests use it to stop a save part-way, as a crash would; the game's own build has no
// such hook.
extern void (*safeWriteStepHook)(const char* step);
#endif
