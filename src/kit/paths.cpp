// Data paths. The game writes every relative path with "\" (the separator of the platform the game
// was first made for); here they become paths of this platform, below the data folder.
//
// Where the data folder is: beside the executable when the pictures are there (the build folder, a
// portable copy), else the installed share folder next to bin/ (<prefix>/share/blastwick), else the
// share folder the build was configured for.
//
// Where saves go: the maps folder holds both shipped levels and files the game writes (edited maps,
// score tables). While that folder is writable everything stays there. When it exists but cannot be
// written (an installed copy, a read-only medium) a file below "maps" is written into the player's
// own folder ($XDG_DATA_HOME/blastwick on Linux, %APPDATA%\blastwick on Windows), and read
// from there when the player has a copy, else from the shipped folder. Nothing is copied across on
// reading, so a shipped level that a package update changes is seen as long as the player has not
// saved a level of their own into that slot.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "kit/backend.h"
#include "kit/files.h"
#include "kit/kit.h"
#include "kit/stray_files.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

bool folderKnown = false;
std::string folder;

bool userFolderKnown = false;
std::string userFolder;  // empty when the system gives no per-user folder

std::string withoutTrailingSeparators(std::string path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

bool isFolder(const std::string& path) {
  std::error_code error;
  return fs::is_directory(fs::u8path(path), error);
}

bool isFile(const std::string& path) {
  std::error_code error;
  return fs::is_regular_file(fs::u8path(path), error);
}

// The folder holding the shipped data, found from the executable's folder.
std::string findDataFolder(const std::string& executableFolder) {
  if (isFolder(executableFolder + "/graphics")) return executableFolder;
  std::error_code error;
  fs::path installed = fs::u8path(executableFolder) / ".." / "share" / "blastwick";
  if (isFolder((installed / "graphics").u8string())) {
    fs::path tidy = fs::weakly_canonical(installed, error);
    return withoutTrailingSeparators((error ? installed.lexically_normal() : tidy).u8string());
  }
#ifdef BW_INSTALL_DATADIR
  if (isFolder(std::string(BW_INSTALL_DATADIR) + "/graphics")) return BW_INSTALL_DATADIR;
#endif
  return executableFolder;
}

// Whether the game may make files in a folder. POSIX answers that without touching the folder (a
// read-only mount included); Windows' answer ignores access lists, so there a file is made and
// removed again.
bool folderWritable(const std::string& path) {
#ifndef _WIN32
  return access(path.c_str(), W_OK) == 0;
#else
  const std::string probe = path + "\\.blastwick-write-probe-" + std::to_string((long)_getpid());
  std::FILE* file = openFile(probe, "wb");
  if (file == nullptr) return false;
  std::fclose(file);
  removeFile(probe);
  return true;
#endif
}

// "maps\map3.map" (either separator, any letter case of "maps") names a file the game may write.
bool belowMaps(const std::string& relative) {
  if (relative.size() < 5) return false;
  const std::string head = relative.substr(0, 4);
  return (head == "maps" || head == "Maps" || head == "MAPS") &&
         (relative[4] == '\\' || relative[4] == '/');
}

std::string platformSeparators(std::string path) {
#ifndef _WIN32
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
#else
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
#endif
  return path;
}

}  // namespace

const std::string& programFolder() {
  if (!folderKnown) {
    const std::string executable = kitExecutableFolder();
    folder = findDataFolder(executable.empty() ? std::string(".")
                                               : withoutTrailingSeparators(executable));
    folderKnown = true;
  }
  return folder;
}

void setProgramFolder(const std::string& newFolder) {
  // An empty folder takes the override back: the executable's folder again. "/" becomes "", so
  // that the paths below it start at the root.
  folderKnown = !newFolder.empty();
  folder = withoutTrailingSeparators(newFolder);
}

const std::string& userSaveFolder() {
  if (!userFolderKnown) {
    userFolder = withoutTrailingSeparators(kitMadeUserFolder("blastwick"));
    userFolderKnown = true;
  }
  return userFolder;
}

void forgetUserSaveFolder() {
  userFolderKnown = false;
  userFolder.clear();
}

namespace {

// Where a relative path lands: `shipped` below the program folder, and `own` in the player's
// folder when the path is one the game may write and the shipped maps folder cannot take it
// (empty otherwise).
struct Resolved {
  std::string shipped;
  std::string own;
};

Resolved resolveBoth(const char* relativePath) {
  std::string path = relativePath ? relativePath : "";
  if (!path.empty() && (path[0] == '\\' || path[0] == ':' || path[0] == '/')) path.erase(0, 1);
  // A drive letter ("C:...") makes the path absolute already.
  if (path.size() >= 2 && path[1] == ':') return {platformSeparators(path), ""};
  Resolved resolved{platformSeparators(programFolder() + "\\" + path), ""};
  if (!belowMaps(path)) return resolved;
  // A missing maps folder, or one the game may write, keeps every file where it always was.
  const std::string mapsFolder = platformSeparators(programFolder() + "\\maps");
  if (!isFolder(mapsFolder) || folderWritable(mapsFolder)) return resolved;
  const std::string& user = userSaveFolder();
  if (!user.empty()) resolved.own = platformSeparators(user + "\\" + path);
  return resolved;
}

}  // namespace

std::string resolveDataPath(const char* relativePath) {
  const Resolved resolved = resolveBoth(relativePath);
  return !resolved.own.empty() && isFile(resolved.own) ? resolved.own : resolved.shipped;
}

void removeStraySaveFiles() {
  const std::string shipped = platformSeparators(programFolder() + "\\maps");
  if (isFolder(shipped) && folderWritable(shipped)) removeStrayTemporaryFiles(shipped);
  const Resolved own = resolveBoth("maps\\map0.map");
  if (own.own.empty()) return;
  const std::string ownFolder = utf8FromPath(pathFromUtf8(own.own).parent_path());
  if (isFolder(ownFolder)) removeStrayTemporaryFiles(ownFolder);
}

std::string resolveSavePath(const char* relativePath) {
  const Resolved resolved = resolveBoth(relativePath);
  if (resolved.own.empty()) return resolved.shipped;
  std::error_code error;
  fs::create_directories(fs::u8path(resolved.own).parent_path(), error);
  return resolved.own;
}
