// The game on the headless backend, played by a script. Filled in by the script runner.
int main() { return 0; }
