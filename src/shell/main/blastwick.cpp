// The game: a real window on SDL2.
#include <string>
#include <vector>

#include "kit/files.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
  // The command line is the text after the program's name, as one string.
  const std::vector<std::string> arguments = utf8Arguments(argc, argv);
  std::string commandLine;
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += arguments[i];
  }
  return gameMain(commandLine.c_str());
}
