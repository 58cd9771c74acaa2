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
