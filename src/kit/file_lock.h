// A lock that running copies of the game take around a read-change-write of one file, so that
// each sees what the one before it wrote (wins at the same time all stay in the score table). The
// guarded file itself cannot carry the lock, since every save replaces it. Two locks are taken, one
// after the other, each waited for a few seconds at most:
// - the system's: on POSIX systems the file's folder is locked (flock), on Windows a named mutex
//   of the file's path is held;
// - a lock file beside the file ("map0.hsc.lock"), made only where none is (an exclusive create):
//   it works where the system's lock does not (a network folder without flock, a folder the player
//   may write but not read) and between copies that cannot share the system's lock (another
//   account's in a shared folder, another machine's on a network folder).
// A lock file is the token of the copy that made it; one whose token has not changed for
// LockFileStaleSeconds while this copy waited was left by a copy that ended while holding it, and
// is removed. No copy waits on another for ever: a copy that holds a lock and is stopped, or
// another program holding the folder locked, costs the others a few seconds, after which they go
// ahead without that lock.
#pragma once

#include <string>

struct FileLock;

// How long a copy waits for the system's lock, and then for the lock file, before it goes ahead
// without it; and how long an unchanged lock file must stand to count as left behind.
constexpr double SystemLockWaitSeconds = 2.0;
constexpr double LockFileWaitSeconds = 3.0;
constexpr double LockFileStaleSeconds = 2.0;

// Takes what it can of the two locks of `path` within the waits above. Null when neither could be
// had: the change then goes ahead unguarded, and its maker must check afterwards that it stayed.
FileLock* lockFileFor(const std::string& path);
// Lets the lock go (null is allowed).
void unlockFile(FileLock* lock);
