// The game: a real window on SDL2.
#include <string>

#include "shell/entry.h"

int main(int argc, char** argv) {
  // The command line is the text after the program's name, as one string.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return gameMain(commandLine.c_str());
}
