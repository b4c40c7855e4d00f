# Developer and CI entry points. "make test" is what CI runs.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build test bench clean test-asan fuzz screenshots

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Renders every registered window scene offscreen to $(BUILD_DIR)/screenshots/<scene>.png.
screenshots: build
	$(BUILD_DIR)/scenes/quill_screenshots $(BUILD_DIR)/screenshots

# Runs every benchmark and prints one table; BENCH_FILTER narrows it (a Google Benchmark regex).
bench: build
	/usr/bin/python3 scripts/bench-table.py $(BUILD_DIR) --filter '$(BENCH_FILTER)'

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer (g++ is enough).
ASAN_DIR ?= build-asan
test-asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON -DQUILL_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_stack_use_after_return=1:strict_string_checks=1:fast_unwind_on_malloc=0 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan-suppressions.txt \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The libFuzzer targets (clang), each run for FUZZ_SECONDS; see tests/fuzz/README.md.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZERS ?= analysis archive compound password profile qvd rmd version zip
fuzz:
	bash scripts/install-deps.sh --fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_FUZZ=ON \
		-DQUILL_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZERS))
	bash tests/fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZERS)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)

.PHONY: run
# Until the main window exists: builds the program and renders the bundled sample analysis as text to
# the terminal. The rendering is written to a temporary file first (the program replaces its output
# file only once the text is complete), then shown.
SAMPLE ?= resources/samples/sample.qlx
run: build
	@out=$$(mktemp) && status=0 && $(BUILD_DIR)/app/quillestra --PrintText "$(SAMPLE)" "$$out" || status=$$?; \
	 cat "$$out"; rm -f "$$out"; exit $$status
