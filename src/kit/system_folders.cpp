// The program's own folder and the player's folder, asked of the system itself, so that the
// headless runner, which links no SDL, finds the same folders as the game. They are the folders
// SDL_GetBasePath and SDL_GetPrefPath("", app) name, to the byte: a player's saves made by an
// earlier version, which asked SDL, stay where they are found (tests/kit/system_folders_test.cpp
// holds the two answers side by side).
#include <cstdlib>
#include <string>

#include "kit/backend.h"
#include "kit/files.h"

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace {

#ifndef _WIN32

// The target of a symbolic link, "" when it is none or cannot be read.
std::string linkTarget(const std::string& link) {
  std::string target(64, '\0');
  for (;;) {
    const ssize_t got = readlink(link.c_str(), &target[0], target.size());
    if (got < 0) return std::string();
    if ((size_t)got < target.size()) return target.substr(0, (size_t)got);
    target.resize(target.size() * 2);
  }
}

// Makes every folder along the path (ending in '/'), owner-only as new ones; one that is there
// already is fine, anything else fails.
bool makeFoldersAlong(const std::string& path) {
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    if (mkdir(path.substr(0, i).c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

#else

std::string utf8FromWide(const std::wstring& wide) {
  return utf8FromPath(std::filesystem::path(wide));
}

bool madeOrThere(const std::wstring& folder) {
  return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

#endif

}  // namespace

#ifndef _WIN32

std::string kitExecutableFolder() {
#ifdef BW_WEB_PAGE
  // The page's data package is unpacked there (cmake/web/page.cmake).
  return "/blastwick/";
#endif
  if (access("/proc", F_OK) != 0) return std::string();
  std::string executable = linkTarget("/proc/self/exe");
  if (executable.empty()) executable = linkTarget("/proc/" + std::to_string(getpid()) + "/exe");
  const size_t slash = executable.rfind('/');
  return slash == std::string::npos ? std::string() : executable.substr(0, slash + 1);
}

std::string kitMadeUserFolder(const char* application) {
  // $XDG_DATA_HOME/<application>/, else $HOME/.local/share/<application>/; a base that ends in '/'
  // gets no second one (an empty base counts as not ending in one).
  const char* base = std::getenv("XDG_DATA_HOME");
  std::string between = "/";
  if (base == nullptr) {
    base = std::getenv("HOME");
    if (base == nullptr) return std::string();
    between = "/.local/share/";
  }
  std::string folder = base;
  if (!folder.empty() && folder.back() == '/') between.erase(0, 1);
  folder += between + application + "/";
  return makeFoldersAlong(folder) ? folder : std::string();
}

#else

std::string kitExecutableFolder() {
  std::wstring path(128, L'\0');
  DWORD length = 0;
  for (;;) {
    length = GetModuleFileNameW(nullptr, &path[0], (DWORD)path.size());
    // A name that filled the buffer may have been cut short: a larger one is tried.
    if (length < path.size() - 1) break;
    path.resize(path.size() * 2);
  }
  if (length == 0) return std::string();
  size_t last = length - 1;
  while (last > 0 && path[last] != L'\\') --last;
  return utf8FromWide(path.substr(0, last + 1));
}

std::string kitMadeUserFolder(const char* application) {
  // %APPDATA%\<application>\, the roaming application data folder made if it is missing.
  wchar_t appData[MAX_PATH];
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, appData)))
    return std::string();
  std::wstring folder = appData;
  const std::wstring name = pathFromUtf8(application).wstring();
  // The whole path with its separators and its end must fit the system's classic path length.
  if (folder.size() + name.size() + 4 > MAX_PATH) return std::string();
  if (!madeOrThere(folder)) return std::string();
  folder += L"\\" + name;
  if (!madeOrThere(folder)) return std::string();
  return utf8FromWide(folder + L"\\");
}

#endif
