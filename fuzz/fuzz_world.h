// What every fuzz target shares: a program folder of its own under the system's temporary folder
// (with the build's pictures copied in when BW_FUZZ_DATA names a build folder, and an empty maps/),
// the headless window, and a check that stops the run loudly so the fuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Stops with a message when a property that must hold for every input does not.
#define FUZZ_CHECK(condition)                                          \
  do {                                                                 \
    if (!(condition)) fuzzCheckFailed(#condition, __FILE__, __LINE__); \
  } while (0)

[[noreturn]] void fuzzCheckFailed(const char* what, const char* file, int line);

// The build folder whose graphics/ and maps/ feed the targets (BW_FUZZ_DATA), or "".
std::string fuzzDataFolder();
// The target's own program folder, made on first use and removed when the process ends; the kit's
// program folder points at it from then on.
const std::string& fuzzFolder();
// Selects the headless backend and opens its window, once.
void fuzzOpenHeadlessWindow();
// Writes bytes to a file (replacing it); false when it cannot.
bool fuzzWriteFile(const std::string& path, const uint8_t* bytes, size_t size);
// Reads a whole file into bytes; false when it cannot be opened.
bool fuzzReadFile(const std::string& path, std::string& bytes);
