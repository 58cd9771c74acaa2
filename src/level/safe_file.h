// Saving that never leaves half a file: the new content goes to a temporary file in the same
// folder, is flushed to disk, and is then renamed over the old file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes bytes to path through a temporary file; false (and nothing left behind) on failure.
bool writeFileSafely(const std::string& path, const uint8_t* bytes, size_t size);
// Reads a whole file; false when it cannot be opened.
bool readWholeFile(const std::string& path, std::string& bytes);
// Reads at most maxBytes from the start of a file; false when it cannot be opened. Readers of
// files from elsewhere use this so that a huge file costs no more than the format can hold.
bool readFileStart(const std::string& path, std::string& bytes, size_t maxBytes);

// The temporary file writeFileSafely writes before renaming it over path.
std::string safeWriteTempPath(const std::string& path);
// Called (when set) at each step of writeFileSafely with the step's name: "opened" (the temporary
// file exists, empty), "half-written" (half the bytes are in it), "written" (all bytes are on
// disk, the old file untouched), "renamed" (the new file is in place). Tests use it to stop a
// save part-way, as a crash would.
extern void (*safeWriteStepHook)(const char* step);
