// Saving that never leaves half a file: the new content goes to a temporary file in the same
// folder, is flushed to disk, and is then renamed over the old file. Every save has a temporary
// name of its own ("map3.map.<process>.<count>.tmp"), so two running copies of the game saving one
// file never write into each other's; a reader sees the whole old file or the whole new one.
//
// Which file a save may replace (the name itself, or through a link only one the player alone
// controls) is told in save_target.h: a save that may not go ahead writes and removes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "kit/files.h"

// The permission bits a new file gets when no others are asked for: what the system gives a new
// file (read and write for all, less the process's umask).
constexpr int DefaultPermissions = -1;

// Writes bytes to path (UTF-8) through a temporary file; false (and nothing left behind) on
// failure, with a short reason for the player in `reason` when given ("the disk is full", "it is
// another account's link"). A link is written through only as save_target.h allows: the file it
// leads to is replaced and the link stays. `permissions` (POSIX bits, 0640) gives the new file
// exactly those bits; Windows has none to give.
bool writeFileSafely(const std::string& path, const uint8_t* bytes, size_t size,
                     std::string* reason = nullptr, int permissions = DefaultPermissions);

// Whether a save of path may go ahead at all (the rule of save_target.h); false with the reason.
// A caller that writes something else first (a backup of the file) asks this before it does.
bool saveAllowed(const std::string& path, std::string* reason);

// A file as it was before a save replaces it, to be kept as a backup.
struct KeptFile {
  bool exists = false;
  std::string bytes;
  int permissions = DefaultPermissions;  // its permission bits, for its backup (POSIX)
};
// Reads at most maxBytes of the file at path, with its permission bits. A missing file gives
// `exists` false and true. False, with the reason, when there is a file that cannot be read (no
// permission, no plain file, a link another account made): its content cannot be kept.
bool readFileToKeep(const std::string& path, size_t maxBytes, KeptFile& kept, std::string* reason);

#ifdef BW_SAFE_WRITE_STEPS
// Only in the tests' build of this file: called (when set) at each step of writeFileSafely with
// the step's name and the path being saved: "opened" (the temporary file exists, empty),
// "half-written" (half the bytes are in it), "written" (all bytes are on disk, the old file
// untouched), "renamed" (the new file is in place). The tests use it to stop a save part-way, as a
// crash would, or to hold it there; the game's own build has no such hook.
extern void (*safeWriteStepHook)(const char* step, const std::string& path);
#endif
