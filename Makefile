# Front door: `make` builds, `make test` sets up and runs every test, `make run` starts STRANDLEW.
BUILD       ?= build
JOBS        ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all build configure deps test run clean

all: build

deps:
	@scripts/install-deps

configure:
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: deps
	@$(MAKE) --no-print-directory build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

run: deps
	@$(MAKE) --no-print-directory build
	@scripts/run-strandlew $(BUILD)

clean:
	rm -rf $(BUILD)
