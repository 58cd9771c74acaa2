# A thin front over CMake. `make run` and `make test` do all the set-up on a fresh Debian machine.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
RELEASE_BUILD ?= build-release
WINDOWS_BUILD ?= build-windows
WEB_HEADLESS_BUILD ?= build-web-headless
WEB_BUILD ?= build-web
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Warnings are errors in the tests and CI only; a plain build (a packager's newer compiler) warns.
WERROR ?= OFF
test test-release test-optimised release-solutions test-sanitize windows test-windows web test-web: WERROR = ON

.PHONY: all deps configure build solutions run test test-release test-optimised release-solutions \
	test-sanitize windows test-windows web-headless test-web-headless web web-data test-web bench package install fuzz soak \
	clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DBW_WERROR=$(WERROR) >/dev/null

# The game, the tools, the tests and the data files; the level solutions are not replayed, so an
# edit of a game source only compiles and links.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The level solutions and the menu's demo replays, replayed with the game's own code: for whatever
# plays or ships them (the tests reach them through ctest's solutions_made fixture).
solutions: build
	@cmake --build $(BUILD) --target solutions

run: solutions
	$(BUILD)/blastwick $(ARGS)

# Every test, on the Release configuration (its -O3 warns where the others do not, and it is the
# build players get), then every test once more under the sanitizers in a build folder of its own
# (whose -O2 build sees the warnings of the plain configuration). Each run fails if the player's
# own folder (~/.local/share/blastwick) changed while it ran: the tests keep to their scratch
# folders.
test: test-release test-sanitize
UNCHANGED_USER_FOLDER = $(CURDIR)/scripts/user-folder-unchanged

test-release: test-optimised
	cd $(RELEASE_BUILD) && $(UNCHANGED_USER_FOLDER) ctest --output-on-failure -j $(JOBS)

test-optimised: deps
	@cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBW_WERROR=$(WERROR) >/dev/null
	@cmake --build $(RELEASE_BUILD) -j $(JOBS)

# The Release build's solutions: the Linux bytes the Windows build is held against.
release-solutions: test-optimised
	@cmake --build $(RELEASE_BUILD) --target solutions

test-sanitize: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_SANITIZE=ON \
		-DBW_WERROR=$(WERROR) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/probe/lsan_third_party.supp \
		$(UNCHANGED_USER_FOLDER) ctest --output-on-failure -j $(JOBS)

# Frame cost against SDL's software renderer and the memcpy floor; the summary is the last line.
bench: solutions
	@cmake --build $(BUILD) --target blastwick-bench blastwick-headless >/dev/null
	cd $(BUILD) && BW_BUILD=$(abspath $(BUILD)) ./blastwick-bench

# A .deb of the game (build/blastwick_<version>_<arch>.deb), and a plain install under PREFIX.
PREFIX ?= /usr/local
package: solutions
	cd $(BUILD) && cpack -G DEB

install: solutions
	cmake --install $(BUILD) --prefix $(PREFIX)

# Every file reader under libFuzzer, FUZZ_SECONDS each (default 60); fails on any finding.
fuzz: solutions
	@BUILD=$(BUILD) JOBS=$(JOBS) scripts/fuzz

# A million frames of menu, every level, results and editor saves, under the sanitizers.
soak: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 BW_BUILD=$(ASAN_BUILD) \
		SOAK_FRAMES=1000000 bash tests/scripts/reliability_soak.sh

# The Windows game, cross-built with mingw-w64 against libraries built from Debian's sources
# (scripts/windows-deps, cached), and its portable zip: $(WINDOWS_BUILD)/blastwick-<version>-windows-x64.zip.
# Programs the build runs (the data generators) and the tests run under Wine.
# Wine's server is kept up while the build runs Windows programs (scripts/wine-server-held).
WINE_SERVER_HELD = $(CURDIR)/scripts/wine-server-held
export WINEDEBUG ?= -all
export WINEDLLOVERRIDES ?= mscoree,mshtml=
windows: deps
	@deps="$$(scripts/windows-deps)" && { wineboot --init >/dev/null 2>&1 || true; } && \
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release -DBW_WERROR=$(WERROR) \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain/mingw-w64-x86_64.cmake \
		-DBW_WINDOWS_DEPS="$$deps" -DBW_LINUX_BUILD=$(abspath $(RELEASE_BUILD)) >/dev/null
	@$(WINE_SERVER_HELD) cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	@$(WINE_SERVER_HELD) cmake --build $(WINDOWS_BUILD) --target blastwick-zip

# The whole suite of the Windows build under Wine, with the check that every solution plays to the
# same bytes as on Linux (so the Linux build is made first). Every test runs as a Windows user of
# its own; the real user's folder in the Wine prefix must come through unchanged.
# Debian's wine starts its server with no persistence: it ends the moment its last program does,
# and a program connecting in that instant dies before it runs ("wine client error:0: recvmsg:
# Connection reset by peer"). With tests starting Wine programs two at a time that is met now and
# then, so a failed test gets one more run; a real failure fails both runs, and the suite with it.
test-windows: release-solutions windows
	cd $(WINDOWS_BUILD) && $(UNCHANGED_USER_FOLDER) ctest --output-on-failure -j $(JOBS) \
		--repeat until-pass:2

# The headless runner for WebAssembly, built with Debian's Emscripten against libraries built from
# Debian's sources (scripts/web-deps, cached), and run under node: $(WEB_HEADLESS_BUILD)/node/blastwick-headless.
# It plays the data of a native build.
web-headless: deps
	@deps="$$(scripts/web-deps)" && \
	cmake -S . -B $(WEB_HEADLESS_BUILD) -DCMAKE_BUILD_TYPE=Release -DBW_WERROR=$(WERROR) \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain/emscripten.cmake -DBW_WEB_DEPS="$$deps" >/dev/null
	@cmake --build $(WEB_HEADLESS_BUILD) -j $(JOBS) --target blastwick-headless

# Every level solution, lazy strategy and demo replay played under node to the Release build's bytes.
test-web-headless: WERROR = ON
test-web-headless: release-solutions web-headless
	BW_BUILD=$(abspath $(RELEASE_BUILD)) BW_WEB_BUILD=$(abspath $(WEB_HEADLESS_BUILD)) \
		tests/web/headless_same_bytes.sh all $(CURDIR)/tests/web/player_folder.script

# The game as a web page in $(WEB_BUILD)/ (index.html, blastwick.js, .wasm and .data), for any
# static web server. Built with Debian's Emscripten against the libraries of scripts/web-deps; its
# data are those the native Release build makes, the very files a package ships.
web-data: deps
	@cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DBW_WERROR=$(WERROR) >/dev/null
	@cmake --build $(RELEASE_BUILD) -j $(JOBS) --target data solutions

web: web-data
	@deps="$$(scripts/web-deps)" && \
	cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DBW_WERROR=$(WERROR) \
		-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain/emscripten.cmake -DBW_WEB_DEPS="$$deps" \
		-DBW_WEB_PAGE=ON -DBW_LINUX_BUILD=$(abspath $(RELEASE_BUILD)) >/dev/null
	@cmake --build $(WEB_BUILD) -j $(JOBS) --target blastwick
	@echo "The page is in $(WEB_BUILD)/: serve that folder (python3 -m http.server -d $(WEB_BUILD)) and open it."

# The web build on every change: the WebAssembly runner plays every solution and demo under node
# to the native bytes, then the page is played in Debian's Chromium (tests/web/page_test.sh).
test-web: test-web-headless web
	@scripts/web-test-deps
	BW_BUILD=$(abspath $(RELEASE_BUILD)) BW_WEB_PAGE_BUILD=$(abspath $(WEB_BUILD)) tests/web/page_test.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) $(WINDOWS_BUILD) $(WEB_HEADLESS_BUILD) $(WEB_BUILD)
