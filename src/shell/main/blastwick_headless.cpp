// The game on the headless backend, played by a script (see the README's "Headless runner").
#include <string>
#include <vector>

#include "kit/files.h"
#include "shell/script.h"

int main(int argc, char** argv) {
  // The event lines are the same bytes on every platform.
  useBinaryStandardOutput();
  const std::vector<std::string> arguments = utf8Arguments(argc, argv);
  std::vector<const char*> pointers;
  for (const std::string& a : arguments) pointers.push_back(a.c_str());
  return headlessMain(int(pointers.size()), pointers.data());
}
