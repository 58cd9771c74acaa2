# A thin front over CMake. `make run` and `make test` do all the set-up on a fresh Debian machine.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test test-release test-sanitize bench package install fuzz soak clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/blastwick $(ARGS)

# Every test, then every test once more under the sanitizers in a build folder of its own. Each
# run fails if the player's own folder (~/.local/share/blastwick) changed while it ran: the tests
# keep to their scratch folders.
test: test-release test-sanitize
UNCHANGED_USER_FOLDER = $(CURDIR)/scripts/user-folder-unchanged

test-release: build
	cd $(BUILD) && $(UNCHANGED_USER_FOLDER) ctest --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/probe/lsan_third_party.supp \
		$(UNCHANGED_USER_FOLDER) ctest --output-on-failure -j $(JOBS)

# Frame cost against SDL's software renderer and the memcpy floor; the summary is the last line.
bench: build
	@cmake --build $(BUILD) --target blastwick-bench blastwick-headless >/dev/null
	cd $(BUILD) && BW_BUILD=$(abspath $(BUILD)) ./blastwick-bench

# A .deb of the game (build/blastwick_<version>_<arch>.deb), and a plain install under PREFIX.
PREFIX ?= /usr/local
package: build
	cd $(BUILD) && cpack -G DEB

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Every file reader under libFuzzer, FUZZ_SECONDS each (default 60); fails on any finding.
fuzz: build
	@BUILD=$(BUILD) JOBS=$(JOBS) scripts/fuzz

# A million frames of menu, every level, results and editor saves, under the sanitizers.
soak: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 BW_BUILD=$(ASAN_BUILD) \
		SOAK_FRAMES=1000000 bash tests/scripts/reliability_soak.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
