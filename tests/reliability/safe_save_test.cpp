// Saves that cannot finish must never cost the player a file: whatever stops a save (the process
// ending at any step, a disk that refuses bytes, a folder that cannot be written), the map or
// score file on disk is afterwards the whole old one or the whole new one, and nothing else is
// left beside it. Every case runs in a child process, so a stop is a real end of the process.
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "editor/editor_files.h"
#include "kit/safe_file.h"
#include "level/highscores.h"
#include "level/temp_folder.h"
#include "level/tilemap.h"
#include "portable.h"

namespace {

// From here on no file of this process may grow past limit bytes; a write beyond fails.
bool limitFileSize(size_t limit) {
#ifndef _WIN32
  // SIGXFSZ is left as the kit set it: the program itself must turn the limit into a failed write.
  rlimit room;
  room.rlim_cur = room.rlim_max = rlim_t(limit);
  return setrlimit(RLIMIT_FSIZE, &room) == 0;
#else
  (void)limit;
  return false;
#endif
}

std::string scoreFile(std::initializer_list<uint32_t> scores) {
  std::string bytes(40, '\0');
  size_t i = 0;
  for (uint32_t s : scores) {
    for (int k = 0; k < 4; ++k) bytes[4 * i + k] = char(s >> (8 * k));
    ++i;
  }
  return bytes;
}

// The two kinds of save the game makes, each with an old file on disk and a new content in memory.
struct SaveKind {
  const char* name;
  const char* file;
  std::string oldBytes;
  std::string newBytes;
  std::function<void()> prepare;  // puts the new content in memory
  std::function<void()> save;
};

class SafeSaveTest : public TempFolder {
 protected:
  void TearDown() override {
    freeMap();
    TempFolder::TearDown();
  }

  // A 20 x 10 map of barrels in memory, saved to slot 4 over a small old map.
  SaveKind mapSave() {
    SaveKind kind{"map", "map4.map", "", "", nullptr, nullptr};
    kind.oldBytes = std::string("\x03\x01\x01\x00\x00\x00\x00\x00\x32\x07\x00\x00\x02\x00\x06", 15);
    kind.prepare = [] {
      resetMap();
      tileMap.width = 20;
      tileMap.height = 10;
      delete[] tileMap.cells;
      tileMap.cells = new uint8_t[200];
      std::memset(tileMap.cells, Barrel, 200);
      tileMap.spawnCol = 3;
      tileMap.goalPercent = 90;
    };
    kind.prepare();
    kind.newBytes = mapFileBytes();
    kind.save = [] { saveMap(4); };
    return kind;
  }

  // A won run's score entered into slot 6's table.
  SaveKind scoreSave() {
    SaveKind kind{"score", "map6.hsc", scoreFile({900, 500, 20}), "", nullptr, nullptr};
    kind.prepare = [] {
      highScores = HighScoreTable{};
      highScores.entries[0] = 900;
      highScores.entries[1] = 500;
      highScores.entries[2] = 20;
      insertHighScore(700);
    };
    kind.newBytes = scoreFile({900, 700, 500, 20});
    kind.save = [] { saveHighScores(6); };
    return kind;
  }
};

// Ends the process at the named step of a save, as a crash or a killed process would.
const char* stopAt = nullptr;
void endAtStep(const char* step, const std::string&) {
  if (std::strcmp(step, stopAt) == 0) _exit(7);
}

TEST_F(SafeSaveTest, SaveEndedAtEachStepLeavesTheWholeOldOrTheWholeNewFile) {
  struct Stop {
    const char* step;
    bool newFileInPlace;
  };
  const Stop stops[] = {
      {"opened", false}, {"half-written", false}, {"written", false}, {"renamed", true}};
  for (const SaveKind& kind : {mapSave(), scoreSave()}) {
    for (const Stop& stop : stops) {
      const std::string where = std::string(kind.name) + " save ended after " + stop.step;
      writeFile(mapsPath(kind.file), kind.oldBytes);
      stopAt = stop.step;
      EXPECT_EXIT(
          {
            kind.prepare();
            safeWriteStepHook = endAtStep;
            kind.save();
            _exit(0);  // the save ran past the step: the hook never fired
          },
          ::testing::ExitedWithCode(7), "")
          << where;
      EXPECT_EQ(readFile(mapsPath(kind.file)), stop.newFileInPlace ? kind.newBytes : kind.oldBytes)
          << where;
      // The next start of the game saves again beside whatever the ended one left behind, and
      // removes that once it is old enough that no running copy can still be writing it.
      kind.prepare();
      kind.save();
      EXPECT_EQ(readFile(mapsPath(kind.file)), kind.newBytes) << where;
      ageMapsFolder();
      removeStraySaveFiles();
      EXPECT_EQ(mapsListing(), std::string(kind.file) + " ") << where;
      std::filesystem::remove(mapsPath(kind.file));
    }
  }
}

// The system stops every write past `limit` bytes of a file (the kit ignores SIGXFSZ, so the write
// fails instead of ending the program),
// which is what a nearly full disk does to the temporary file.
TEST_F(SafeSaveTest, DiskThatRefusesWritesKeepsTheOldFileWhole) {
  SKIP_ON_WINDOWS("no limit on the size of a process's files");
  for (const SaveKind& kind : {mapSave(), scoreSave()}) {
    const size_t size = kind.newBytes.size();
    for (size_t limit : {size_t(0), size / 2, size - 1}) {
      const std::string where = std::string(kind.name) + " save with room for " +
                                std::to_string(limit) + " of " + std::to_string(size) + " bytes";
      writeFile(mapsPath(kind.file), kind.oldBytes);
      EXPECT_EXIT(
          {
            kind.prepare();
            if (!limitFileSize(limit)) _exit(2);
            kind.save();
            // The game goes on, the table in memory still holding the new score.
            if (std::string(kind.name) == "score" && highScores.entries[1] != 700) _exit(3);
            _exit(0);
          },
          ::testing::ExitedWithCode(0), "")
          << where;
      EXPECT_EQ(readFile(mapsPath(kind.file)), kind.oldBytes) << where;
      EXPECT_EQ(mapsListing(), std::string(kind.file) + " ") << where;
    }
    std::filesystem::remove(mapsPath(kind.file));
  }
}

// A maps folder the player may not write (as an ordinary user; a privileged test drops to one):
// the file there stays as it was, and the save lands whole in the player's own folder.
TEST_F(SafeSaveTest, ReadOnlyMapsFolderKeepsItsFilesAndSavesInThePlayersFolder) {
  SKIP_ON_WINDOWS("a folder cannot be made read-only, and there is no second user to become");
#ifndef _WIN32
  ASSERT_EQ(chmod(root.c_str(), 0755), 0);
  const std::string player = root + "/player";
  std::filesystem::create_directory(player);
  ASSERT_EQ(chmod(player.c_str(), 0777), 0);
  for (const SaveKind& kind : {mapSave(), scoreSave()}) {
    writeFile(mapsPath(kind.file), kind.oldBytes);
    ASSERT_EQ(chmod(mapsPath(kind.file).c_str(), 0644), 0);
    ASSERT_EQ(chmod((root + "/maps").c_str(), 0555), 0);
    EXPECT_EXIT(
        {
          if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
          if (access((root + "/maps").c_str(), W_OK) == 0) _exit(4);
          setEnvironment("XDG_DATA_HOME", player.c_str());
          forgetUserSaveFolder();
          kind.prepare();
          kind.save();
          _exit(0);
        },
        ::testing::ExitedWithCode(0), "")
        << kind.name;
    ASSERT_EQ(chmod((root + "/maps").c_str(), 0755), 0);
    EXPECT_EQ(readFile(mapsPath(kind.file)), kind.oldBytes) << kind.name;
    EXPECT_EQ(mapsListing(), std::string(kind.file) + " ") << kind.name;
    const std::string own = player + "/blastwick/maps/" + kind.file;
    EXPECT_EQ(readFile(own), kind.newBytes) << kind.name;
    std::filesystem::remove(mapsPath(kind.file));
    std::filesystem::remove(own);
  }
#endif
}

// No maps folder at all: nothing is written and no folder is made.
TEST_F(SafeSaveTest, MissingMapsFolderIsNotMade) {
  std::filesystem::remove(root + "/maps");
  for (const SaveKind& kind : {mapSave(), scoreSave()}) {
    kind.prepare();
    kind.save();
    EXPECT_FALSE(std::filesystem::exists(root + "/maps")) << kind.name;
  }
  std::filesystem::create_directory(root + "/maps");
}

// Which files a save may replace. A save goes through a link only when nobody but the player can
// have laid it: each case lays something in the place of map4.map, saves there, and looks at
// what the save did. Another account's files are played by root handing them to another user
// id; those cases need root.
TEST_F(SafeSaveTest, SaveReplacesOnlyPlainFilesAndLinksThePlayerControls) {
  SKIP_ON_WINDOWS("a save there never goes through a link, and there are no pipes in folders");
#ifndef _WIN32
  namespace fs = std::filesystem;
  const std::string own = root + "/own";  // a folder of the player's, with their level
  const std::string level = own + "/level.map";
  const std::string pipe = own + "/pipe";
  const std::string name = mapsPath("map4.map");
  const bool asRoot = geteuid() == 0;
  constexpr uid_t Other = 64102;
  struct Case {
    const char* what;
    bool needsRoot;
    std::function<void()> lay;
    const char* reason;  // null: the save goes through to `level`
  };
  const Case cases[] = {
      {"a named pipe", false, [&] { EXPECT_EQ(mkfifo(name.c_str(), 0644), 0); },
       "it is not a plain file"},
      {"a folder", false, [&] { fs::create_directory(name); }, "it is not a plain file"},
      {"the player's link to a named pipe", false,
       [&] {
         EXPECT_EQ(mkfifo(pipe.c_str(), 0644), 0);
         fs::create_symlink(pipe, name);
       },
       "it is not a plain file"},
      {"the player's link to a device", false, [&] { fs::create_symlink("/dev/null", name); },
       "it is not a plain file"},
      {"a loop of links", false,
       [&] {
         fs::create_symlink(name, own + "/back");
         fs::create_symlink(own + "/back", name);
       },
       "it is a loop of links"},
      {"the player's link to their level", false, [&] { fs::create_symlink(level, name); },
       nullptr},
      {"the player's link to a level not made yet", false,
       [&] {
         fs::remove(level);
         fs::create_symlink("../own/level.map", name);
       },
       nullptr},
      {"another account's link", true,
       [&] {
         fs::create_symlink(level, name);
         EXPECT_EQ(lchown(name.c_str(), Other, Other), 0);
       },
       "it is another account's link"},
      {"the player's link to another account's file", true,
       [&] {
         fs::create_symlink(level, name);
         EXPECT_EQ(chown(level.c_str(), Other, Other), 0);
       },
       "it links to another account's file"},
      {"the player's link into another account's folder", true,
       [&] {
         fs::create_symlink(level, name);
         EXPECT_EQ(chown(own.c_str(), Other, Other), 0);
       },
       "it links to another account's folder"},
  };
  const std::string oldLevel = "the player's level";
  const std::string bytes = "a new map";
  for (const Case& c : cases) {
    if (c.needsRoot && !asRoot) {
      std::printf("skipped without root: %s\n", c.what);
      continue;
    }
    fs::remove_all(own);
    fs::remove_all(name);
    fs::create_directory(own);
    writeFile(level, oldLevel);
    c.lay();
    std::string reason;
    const bool saved = writeFileSafely(name, reinterpret_cast<const uint8_t*>(bytes.data()),
                                       bytes.size(), &reason);
    if (c.reason == nullptr) {
      EXPECT_TRUE(saved) << c.what << ": " << reason;
      EXPECT_EQ(readFile(level), bytes) << c.what;
      EXPECT_TRUE(fs::is_symlink(name)) << c.what << ": the link was replaced";
    } else {
      EXPECT_FALSE(saved) << c.what;
      EXPECT_EQ(reason, c.reason) << c.what;
      if (fs::exists(level)) {
        EXPECT_EQ(readFile(level), oldLevel) << c.what;
      }
      EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(name))) << c.what << ": replaced";
    }
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      EXPECT_NE(entry.path().extension(), ".tmp") << c.what << ": left " << entry.path();
    }
  }
  fs::remove_all(name);
#endif
}

// An editor's save over a level the player cannot read: its content cannot be kept as the
// backup, so nothing is replaced, and the status line says why.
TEST_F(SafeSaveTest, EditorRefusesToReplaceALevelItCannotRead) {
  SKIP_ON_WINDOWS("a file cannot be made unreadable to its owner");
#ifndef _WIN32
  const std::string level =
      std::string("\x03\x01\x01\x00\x00\x00\x00\x00\x32\x07\x00\x00\x02\x00\x06", 15);
  writeFile(mapsPath("map4.map"), level);
  ASSERT_EQ(chmod(mapsPath("map4.map").c_str(), 0), 0);
  // Root reads any file: a privileged test plays as nobody, who owns the folder and the level.
  if (geteuid() == 0) {
    ASSERT_EQ(chown((root + "/maps").c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(mapsPath("map4.map").c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);
  }
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        resetMap();
        const FileOutcome outcome = saveSlotKeepingBackup(4);
        if (outcome.ok) _exit(3);
        if (outcome.message != "Save failed: map4.map: no permission to read it") _exit(4);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "")
      << "refused with the reason";
  ASSERT_EQ(chmod(mapsPath("map4.map").c_str(), 0644), 0);
  EXPECT_EQ(readFile(mapsPath("map4.map")), level);
  EXPECT_EQ(mapsListing(), "map4.map ");
#endif
}

}  // namespace
