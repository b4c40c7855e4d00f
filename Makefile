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

bench: build
	@for b in $(BUILD_DIR)/bench/bench_*; do echo "== $$b"; "$$b" --benchmark_counters_tabular=true || exit 1; done

clean:
	rm -rf $(BUILD_DIR)

.PHONY: run
# Until the main window exists: builds the program and renders the bundled sample analysis as text to
# the terminal. The rendering is written to a temporary file first (the program replaces its output
# file only once the text is complete), then shown.
SAMPLE ?= resources/samples/sample.qlx
run: build
	@out=$$(mktemp) && status=0 && $(BUILD_DIR)/app/quillestra --PrintText "$(SAMPLE)" "$$out" || status=$$?; \
	 cat "$$out"; rm -f "$$out"; exit $$status
