// Which file a save may replace, and where. A save replaces the file it names; a name that is a
// symbolic link is saved through only when nobody but the player could have made it point
// elsewhere. In a folder that several accounts may write (a shared maps folder, mode 1777), an
// account could otherwise lay a link in the game's place that sends the next save over another
// player's file, or copy that file into a backup the first account can read.
//
// The rule on POSIX systems:
// - the name is a plain file, or nothing yet: it is replaced (its folder may be anyone's);
// - the name is a link: every link on the way must be the player's own (or the system's, root's),
//   and what it leads to must be a plain file of the player's (or nothing yet) in a folder of the
//   player's;
// - anything else there (a device, a named pipe, a folder, a socket) is never replaced.
// On Windows a save never goes through a link at all (making one takes rights a game's player
// seldom has, and the owner of a link is not cheap to check there): a name that is a link (or any
// reparse point) is refused, as is anything but a plain file.
#pragma once

#include <string>

struct SaveTarget {
  std::string folder;  // the folder the file is in (and its temporary file is written to)
  std::string name;    // the file's name there
  bool throughLink = false;
};

// Finds the file a save of path replaces under the rule above; false, with the reason in words for
// the player ("it is another account's link"), when the save must not go ahead. With forReading
// the same links are followed, but what they lead to may be anyone's: a file read to be kept in a
// backup before its replacement.
bool findSaveTarget(const std::string& path, bool forReading, SaveTarget& target,
                    std::string& reason);

#ifndef _WIN32
// Whether a file or folder of this owner is the player's (the process's effective user).
bool ownedByPlayer(unsigned long owner);
#endif

// The reasons, shared by the writer that checks them once more as it replaces the file.
extern const char* const NotPlainFileReason;
extern const char* const ForeignLinkReason;
extern const char* const ForeignTargetReason;
extern const char* const ForeignFolderReason;
