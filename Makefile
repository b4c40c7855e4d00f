# Developer and CI entry points. "make test" is what CI runs.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test bench clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Runs every benchmark and prints one table; BENCH_FILTER narrows it (a Google Benchmark regex).
bench: build
	/usr/bin/python3 scripts/bench-table.py $(BUILD_DIR) --filter '$(BENCH_FILTER)'

clean:
	rm -rf $(BUILD_DIR)

.PHONY: run
# Starts the program from the build tree; ARGS are passed on (for example ARGS="--PrintText a.qlx out.txt").
run: build
	$(BUILD_DIR)/app/quillestra $(ARGS)
