// bw-save-stress: two running copies of the game saving one slot, and a third reading it.
//
//   bw-save-stress write DIR SLOT MARK COUNT   saves slot SLOT of DIR COUNT times, every cell MARK
//   bw-save-stress read DIR SLOT STOPFILE      reads the slot's file until STOPFILE exists; every
//                                              read must be a whole map of one mark
//   bw-save-stress wait STOPFILE               prints its process id (the system's own: Windows
//                                              numbers its processes itself, even under Wine),
//                                              then runs until STOPFILE exists: a copy of the game
//                                              that is still running
//
// The writer goes through the game's own saveMap and the reader through the game's own reader, so
// what is tested is what two copies of the game do to each other.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "kit/files.h"
#include "kit/kit.h"
#include "level/tilemap.h"

namespace {

int write(uint8_t slot, uint8_t mark, long count) {
  resetMap();
  std::memset(tileMap.cells, mark, size_t(tileMap.width) * tileMap.height);
  long failed = 0;
  for (long i = 0; i < count; ++i) {
    if (!saveMap(slot)) ++failed;
  }
  freeMap();
  std::printf("saves %ld failed %ld\n", count, failed);
  return failed == 0 ? 0 : 1;
}

// A whole map as saveMap writes it from resetMap's header: 1862 bytes, every cell one mark.
bool wholeMap(const std::string& bytes) {
  if (bytes.size() != 12 + 50 * 37) return false;
  const char header[12] = {50, 37, 25, 18, 0, 0, 0, 0, 75, 5, 0, 0};
  if (std::memcmp(bytes.data(), header, 12) != 0) return false;
  for (size_t i = 13; i < bytes.size(); ++i) {
    if (bytes[i] != bytes[12]) return false;
  }
  return true;
}

bool exists(const std::string& path) {
  std::FILE* file = openFile(path, "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

int read(uint8_t slot, const std::string& stopFile) {
  const std::string path = resolveDataPath(("maps\\map" + std::to_string(slot) + ".map").c_str());
  long reads = 0, missing = 0, bad = 0;
  // A test that dies before it makes the stop file must not leave a reader spinning for ever:
  // after five minutes the reader gives up and fails.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  // One last read after the writers are done, so the final file is checked too.
  for (bool last = false; !last;) {
    last = exists(stopFile);
    if (std::chrono::steady_clock::now() > giveUp) {
      std::fprintf(stderr, "no stop file after five minutes\n");
      return 1;
    }
    std::string bytes;
    if (!readFileStart(path, bytes, 1 << 20)) {
      ++missing;
      continue;
    }
    ++reads;
    if (!wholeMap(bytes)) {
      if (bad < 5)
        std::fprintf(stderr, "read %ld: %zu bytes, not a whole map\n", reads, bytes.size());
      ++bad;
    }
  }
  std::printf("reads %ld missing %ld bad %ld\n", reads, missing, bad);
  return bad == 0 && reads > 0 ? 0 : 1;
}

int wait(const std::string& stopFile) {
  std::printf("%lu\n", currentProcessId());
  std::fflush(stdout);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(5);
  while (!exists(stopFile)) {
    if (std::chrono::steady_clock::now() > giveUp) {
      std::fprintf(stderr, "no stop file after five minutes\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc == 6 && mode == "write") {
    setProgramFolder(argv[2]);
    return write(uint8_t(std::atoi(argv[3])), uint8_t(std::atoi(argv[4])), std::atol(argv[5]));
  }
  if (argc == 5 && mode == "read") {
    setProgramFolder(argv[2]);
    return read(uint8_t(std::atoi(argv[3])), argv[4]);
  }
  if (argc == 3 && mode == "wait") return wait(argv[2]);
  std::fprintf(stderr,
               "usage: bw-save-stress write DIR SLOT MARK COUNT | read DIR SLOT STOPFILE | "
               "wait STOPFILE\n");
  return 2;
}
