// The game: a real window on SDL2.
#include <cstdio>
#include <string>
#include <vector>

#include "kit/files.h"
#include "shell/entry.h"
#include "shell/replay_entry.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = utf8Arguments(argc, argv);
  // --replay FILE watches one replay file and ends.
  if (arguments.size() >= 2 && arguments[1] == "--replay") {
    if (arguments.size() != 3) {
      std::fprintf(stderr, "usage: blastwick [opengl] | blastwick --replay FILE\n");
      return 2;
    }
    return gameReplayMain(arguments[2]);
  }
  // The command line is the text after the program's name, as one string.
  std::string commandLine;
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += arguments[i];
  }
  return gameMain(commandLine.c_str());
}
