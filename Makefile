# Front door: `make run` sets up what running needs and starts STRANDLEW, `make test`
# adds what testing needs and runs every test, `make package` builds the Debian packages.
# Run them as yourself: they use sudo only for apt-get.
# Each build is configured from a preset of CMakePresets.json: PRESET=asan builds
# into build-asan, as the preset does; BUILD= puts a build elsewhere.
PRESET      ?= linux
BUILD       ?= $(if $(filter linux,$(PRESET)),build,build-$(PRESET))
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=

# `make run` leaves the tests out of a fresh build (their tools may not be installed)
# but keeps them in a build that has them.
RUN_TESTING = $(shell grep -qs '^BUILD_TESTING:BOOL=ON' $(BUILD)/CMakeCache.txt && echo ON || echo OFF)

.PHONY: all build configure test run package windows windows-test clean

all: build

configure:
	@cmake --preset $(PRESET) -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test:
	@scripts/install-deps test
	@$(MAKE) --no-print-directory build CMAKE_FLAGS="-DBUILD_TESTING=ON $(CMAKE_FLAGS)"
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run:
	@scripts/install-deps run
	@$(MAKE) --no-print-directory build CMAKE_FLAGS="-DBUILD_TESTING=$(RUN_TESTING) $(CMAKE_FLAGS)"
	@scripts/run-strandlew $(BUILD)

# The packages install into /usr whatever the build's install prefix (cmake/Packages.cmake).
package:
	@scripts/install-deps run
	@$(MAKE) --no-print-directory build CMAKE_FLAGS="-DBUILD_TESTING=$(RUN_TESTING) $(CMAKE_FLAGS)"
	@cd $(BUILD) && cpack
	@ls $(BUILD)/*.deb

# The Windows programs, cross-built for 32- and 64-bit Windows (the presets win32 and
# win64), with their release archives (cpack: cmake/WindowsPackage.cmake):
# build-win32/chainaroo-<version>-win32.zip and build-win64/…-win64.zip.
# The 64-bit build's checks run under wine64 in a Wine prefix made for them
# (scripts/wine-prefix) and removed after, never in the user's own.
windows:
	@scripts/install-deps windows
	@for preset in win32 win64; do \
	  cmake --preset $$preset $(CMAKE_FLAGS) >/dev/null && cmake --build build-$$preset -j $(JOBS) \
	    && (cd build-$$preset && cpack >/dev/null) || exit 1; \
	done
	@. scripts/wine-prefix && trap wine_prefix_remove EXIT && trap 'exit 130' INT TERM && \
	  for dir in build-win32 build-win64; do ctest --test-dir $$dir --output-on-failure || exit 1; done
	@ls build-win32/*.zip build-win64/*.zip

# The Windows builds tested: the 32-bit one statically, the 64-bit one's test
# suites under wine64 in a Wine prefix of the run's own (scripts/windows-test).
windows-test:
	@scripts/install-deps windows
	@scripts/windows-test $(JOBS)

clean:
	rm -rf $(BUILD)
