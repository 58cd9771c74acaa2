// The game on the headless backend, played by a script (see the README's "Headless runner").
#include "shell/script.h"

int main(int argc, char** argv) {
  return headlessMain(argc, argv);
}
