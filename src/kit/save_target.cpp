#include "kit/save_target.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "kit/file_errors.h"
#include "kit/files.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

const char* const NotPlainFileReason = "it is not a plain file";
const char* const ForeignLinkReason = "it is another account's link";
const char* const ForeignTargetReason = "it links to another account's file";
const char* const ForeignFolderReason = "it links to another account's folder";

namespace {

void splitPath(const fs::path& path, SaveTarget& target) {
  const fs::path folder = path.parent_path();
  target.folder = folder.empty() ? std::string(".") : utf8FromPath(folder);
  target.name = utf8FromPath(path.filename());
}

}  // namespace

#ifndef _WIN32

bool ownedByPlayer(unsigned long owner) {
  return owner == (unsigned long)geteuid();
}

namespace {

// More links than this in a row is a loop (the system's own limit is of this order).
constexpr int MaxLinkHops = 16;

// A link the player may follow: their own, or the system's (only root can have made it).
bool trustedLink(const struct stat& info) {
  return ownedByPlayer(info.st_uid) || info.st_uid == 0;
}

}  // namespace

bool findSaveTarget(const std::string& path, bool forReading, SaveTarget& target,
                    std::string& reason) {
  fs::path current = pathFromUtf8(path);
  target.throughLink = false;
  for (int hops = 0;; ++hops) {
    struct stat info;
    if (lstat(current.c_str(), &info) != 0) {
      // Nothing there yet: a new file. (A missing folder is said when the folder is opened.)
      if (errno == ENOENT || errno == ENOTDIR) break;
      reason = lastFileErrorText();
      return false;
    }
    if (S_ISLNK(info.st_mode)) {
      if (!trustedLink(info)) {
        reason = ForeignLinkReason;
        return false;
      }
      if (hops >= MaxLinkHops) {
        reason = "it is a loop of links";
        return false;
      }
      std::error_code error;
      const fs::path next = fs::read_symlink(current, error);
      if (error) {
        reason = fileErrorText(error);
        return false;
      }
      current = next.is_absolute() ? next : current.parent_path() / next;
      target.throughLink = true;
      continue;
    }
    if (!S_ISREG(info.st_mode)) {
      reason = NotPlainFileReason;
      return false;
    }
    if (!forReading && target.throughLink && !ownedByPlayer(info.st_uid)) {
      reason = ForeignTargetReason;
      return false;
    }
    break;
  }
  splitPath(current, target);
  if (!forReading && target.throughLink) {
    struct stat folder;
    // A folder that cannot be looked at is said when it is opened.
    if (stat(target.folder.c_str(), &folder) == 0 && !ownedByPlayer(folder.st_uid)) {
      reason = ForeignFolderReason;
      return false;
    }
  }
  return true;
}

#else

bool findSaveTarget(const std::string& path, bool forReading, SaveTarget& target,
                    std::string& reason) {
  (void)forReading;
  const fs::path named = pathFromUtf8(path);
  target.throughLink = false;
  const DWORD attributes = GetFileAttributesW(named.wstring().c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      reason = "it is a link";
      return false;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      reason = NotPlainFileReason;
      return false;
    }
  }
  splitPath(named, target);
  return true;
}

#endif
