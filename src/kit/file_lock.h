// A lock that two running copies of the game take around a read-change-write of one file, so that
// the second sees what the first wrote (two wins at once both stay in the score table). No lock
// file is made: POSIX systems lock the folder that holds the file, Windows a named mutex of the
// file's path. The guarded file itself cannot carry the lock, since every save replaces it.
#pragma once

#include <string>

struct FileLock;

// Waits until the lock of `path` is this program's. Null when it cannot be had (no such folder):
// the change then goes ahead unguarded, as it would have anyway.
FileLock* lockFileFor(const std::string& path);
// Lets the lock go (null is allowed).
void unlockFile(FileLock* lock);
