# The reliability tests: saves stopped part-way, on a full disk and in folders that cannot be
# written, checked against the files left on disk. They stand on the whole game.
bw_test(reliability kit media level game editor shell)
