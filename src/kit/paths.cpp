// Data paths. The game writes every relative path with "\" (the separator of the platform the game
// was first made for); here they become paths of this platform, below the program folder.
#include <SDL.h>

#include "kit/kit.h"

namespace {

bool folderKnown = false;
std::string folder;

std::string withoutTrailingSeparators(std::string path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

}  // namespace

const std::string& programFolder() {
  if (!folderKnown) {
    char* base = SDL_GetBasePath();
    folder = base ? withoutTrailingSeparators(base) : std::string(".");
    SDL_free(base);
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

std::string resolveDataPath(const char* relativePath) {
  std::string path = relativePath ? relativePath : "";
  if (!path.empty() && (path[0] == '\\' || path[0] == ':' || path[0] == '/')) path.erase(0, 1);
  // A drive letter ("C:...") makes the path absolute already.
  std::string result = (path.size() >= 2 && path[1] == ':') ? path : programFolder() + "\\" + path;
  for (char& c : result) {
    if (c == '/') c = '\\';
  }
#ifndef _WIN32
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
#endif
  return result;
}
