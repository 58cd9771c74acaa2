// The program's folder and the player's folder, which the kit asks of the system itself (so that
// the headless runner needs no SDL), are the folders SDL names: earlier versions asked SDL, and a
// player's saves must stay where the game looks for them. Each case asks both on a fresh scratch
// folder and compares the answers and what each left on disk.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/scratch_folder.h"
#include "kit/backend.h"
#include "portable.h"

namespace {

namespace fs = std::filesystem;

std::string sdlPrefPath() {
  char* pref = SDL_GetPrefPath("", "blastwick");
  const std::string text = pref ? pref : "";
  SDL_free(pref);
  return text;
}

TEST(SystemFolders, ExecutableFolderIsSdlsBasePath) {
  char* base = SDL_GetBasePath();
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(kitExecutableFolder(), std::string(base));
  SDL_free(base);
}

#ifdef _WIN32

// %APPDATA% comes from the user's profile, not the environment: under Wine each test process is a
// scratch user of its own, whose folder both make. (A profile named beyond ASCII is played by
// tests/scripts/unicode_folders.sh.)
TEST(SystemFolders, UserFolderIsSdlsPrefPath) {
  const std::string ours = kitMadeUserFolder("blastwick");
  ASSERT_FALSE(ours.empty());
  EXPECT_EQ(ours, sdlPrefPath());
  EXPECT_TRUE(fs::is_directory(fs::u8path(ours)));
}

#else

// Puts the two variables back as they were when the case ends.
struct KeptEnvironment {
  std::vector<std::pair<std::string, std::string> > kept;
  std::vector<std::string> unset;
  KeptEnvironment() {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      if (value)
        kept.emplace_back(name, value);
      else
        unset.emplace_back(name);
    }
  }
  ~KeptEnvironment() {
    for (const auto& [name, value] : kept) setenv(name.c_str(), value.c_str(), 1);
    for (const std::string& name : unset) unsetenv(name.c_str());
  }
};

struct FolderCase {
  const char* what;
  const char* dataHome;  // XDG_DATA_HOME below the scratch folder; null: unset
  const char* home;      // HOME likewise
  const char* blocker;   // a plain file put there first; null: none
  const char* expected;  // the answer, the scratch folder written as "@/"
};

// Every entry below the folder with its kind and permission bits, one a line, sorted.
std::string listing(const fs::path& root) {
  std::vector<std::string> lines;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    lines.push_back(fs::relative(entry.path(), root).u8string() +
                    (entry.is_directory() ? "/ " : " ") +
                    std::to_string((unsigned)entry.status().permissions()));
  }
  std::sort(lines.begin(), lines.end());
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

struct Answer {
  std::string folder;  // the scratch folder written as "@/"
  std::string left;    // what is on disk after
};

Answer ask(const FolderCase& c, const std::function<std::string()>& question) {
  ScratchFolder scratch("bw-folders");
  const std::string root = scratch.path.u8string() + "/";
  if (c.blocker) {
    fs::create_directories((scratch.path / c.blocker).parent_path());
    std::ofstream(scratch.path / c.blocker) << "in the way";
  }
  const std::pair<const char*, const char*> variables[] = {{"XDG_DATA_HOME", c.dataHome},
                                                           {"HOME", c.home}};
  for (const auto& [name, below] : variables) {
    if (below)
      setenv(name, (root + below).c_str(), 1);
    else
      unsetenv(name);
  }
  std::string folder = question();
  if (folder.compare(0, root.size(), root) == 0) folder = "@/" + folder.substr(root.size());
  return {folder, listing(scratch.path)};
}

TEST(SystemFolders, UserFolderIsSdlsPrefPath) {
  const KeptEnvironment keep;
  const FolderCase cases[] = {
      {"XDG_DATA_HOME, folders made", "deep/er/data", "home", nullptr, "@/deep/er/data/blastwick/"},
      {"XDG_DATA_HOME ending in /", "data/", "home", nullptr, "@/data/blastwick/"},
      {"XDG_DATA_HOME beyond ASCII", "Späße Ordner", "home", nullptr, "@/Späße Ordner/blastwick/"},
      {"XDG_DATA_HOME already there", "home", "home", "home/blastwick/maps/map1.hsc",
       "@/home/blastwick/"},
      {"HOME without XDG_DATA_HOME", nullptr, "home", nullptr, "@/home/.local/share/blastwick/"},
      {"HOME ending in /", nullptr, "home/", nullptr, "@/home/.local/share/blastwick/"},
      {"neither", nullptr, nullptr, nullptr, ""},
      {"a file above the folder", "file/data", "home", "file", ""},
      {"a file where the folder goes", "data", "home", "data/blastwick", "@/data/blastwick/"},
  };
  for (const FolderCase& c : cases) {
    const Answer ours = ask(c, [] { return kitMadeUserFolder("blastwick"); });
    const Answer sdl = ask(c, sdlPrefPath);
    EXPECT_EQ(ours.folder, c.expected) << c.what;
    EXPECT_EQ(ours.folder, sdl.folder) << c.what;
    EXPECT_EQ(ours.left, sdl.left) << c.what;
  }
}

#endif

}  // namespace
