# Developer and CI entry points. "make test" is what CI runs.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps deps-word configure build test bench clean test-asan test-tsan fuzz screenshots deb videos

all: build

deps:
	bash scripts/install-deps.sh

# Optional: LibreOffice, which serves forms, cover-page printing and editing in place of Word. Its tests
# are skipped where it is not installed.
deps-word:
	$(if $(filter 0,$(shell id -u)),,sudo) apt-get install -y --no-install-recommends libreoffice-writer-nogui

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package of everything with install rules: $(BUILD_DIR)/quillestra_<version>_<arch>.deb,
# checked with lintian (an error fails; skipped with a note where lintian is not installed).
deb: build
	cd $(BUILD_DIR) && cpack -G DEB
	sh packaging/check-package.sh "$$(ls -t $(BUILD_DIR)/quillestra_*.deb | head -n 1)"

# Renders every registered window scene offscreen to $(BUILD_DIR)/screenshots/<scene>.png.
screenshots: build
	$(BUILD_DIR)/scenes/quill_screenshots $(BUILD_DIR)/screenshots

# Records the help videos again from the built program on a virtual display, into resources/videos
# (commit them; the build copies them beside the program). VIDEOS narrows them to some video ids.
videos: build
	bash scripts/install-deps.sh --videos
	bash videos/record-videos.sh $(BUILD_DIR) $(VIDEOS)

# Runs every benchmark and prints one table; BENCH_FILTER narrows it (a Google Benchmark regex).
bench: build
	/usr/bin/python3 scripts/bench-table.py $(BUILD_DIR) --filter '$(BENCH_FILTER)'

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer (g++ is enough), and
# every benchmark run once as a test at a small size (bench.<name>.RunsOnceCleanly, see bench/run-once.sh):
# a benchmark that dies, reports an error or makes the sanitizer report fails its test.
ASAN_DIR ?= build-asan
test-asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILL_SANITIZE=ON -DQUILL_BUILD_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_stack_use_after_return=1:strict_string_checks=1:fast_unwind_on_malloc=0 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan-suppressions.txt \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The tests of the code that runs on worker threads, built with ThreadSanitizer in a folder of its own
# (it cannot be combined with the AddressSanitizer build). TSAN_TARGETS and TSAN_TESTS (a ctest regex)
# choose them; any data race fails its test.
TSAN_DIR ?= build-tsan
TSAN_TARGETS ?= test_library test_library_ui
TSAN_TESTS ?= ^library(_ui)?\.SharedLib
test-tsan: deps
	cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILL_TSAN=ON -DQUILL_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(TSAN_DIR) -j $(JOBS) --target $(TSAN_TARGETS)
	cd $(TSAN_DIR) && QT_QPA_PLATFORM=offscreen TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(CURDIR)/tests/tsan-suppressions.txt" \
		ctest --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

# The libFuzzer targets (clang), each run for FUZZ_SECONDS; see tests/fuzz/README.md.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZERS ?= analysis archive codepage compound gridpaste libconfig mobile mobilexml password paste profile qvd resources rmd version zip
fuzz:
	bash scripts/install-deps.sh --fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_FUZZ=ON \
		-DQUILL_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZERS))
	bash tests/fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZERS)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(TSAN_DIR) $(FUZZ_DIR)

.PHONY: run
# Opens the main window on the bundled sample analysis when there is a display (DISPLAY or
# WAYLAND_DISPLAY), and prints the sample's text rendering otherwise. Both run in a private home under
# $(BUILD_DIR)/run (settings, library, lock files), so the developer's own settings stay untouched, and
# with an empty machine-wide settings folder of their own, so that an installed package's (its
# installation identifier) does not make the private home a new installation;
# its settings skip the first-run set-up. When it
# first writes those settings it copies the checklist that the sample names, the default library's
# general machinery checklist, and the risk scoring system the sample names into the private library
# and makes them the active checklist and the default risk scoring system, as the set-up's defaults do,
# so that the sample opens without a question or notice before it.
SAMPLE ?= resources/samples/sample.qlx
SAMPLE_CHECKLIST = quillestra short list.qvd
# The risk scoring system the set-up makes the default for its preselected industry, and the sample's.
SAMPLE_RISK_SYSTEM = ANSI B11.0 Two Factor
RUN_HOME = $(CURDIR)/$(BUILD_DIR)/run
RUN_SETTINGS = $(RUN_HOME)/config/Tarrowmere/quillestra.conf
# The settings' key as printf's format writes it (each "\\" prints one backslash).
RUN_KEY = Tarrowmere\\quillestra\\9.0
RUN_ENV = HOME="$(RUN_HOME)" XDG_CONFIG_HOME="$(RUN_HOME)/config" XDG_CONFIG_DIRS="$(RUN_HOME)/machine" \
	XDG_DATA_HOME="$(RUN_HOME)/data" XDG_CACHE_HOME="$(RUN_HOME)/cache" QUILLESTRA_RUNTIME_DIR="$(RUN_HOME)/runtime"
run: build
	@mkdir -p "$(RUN_HOME)/config/Tarrowmere" "$(RUN_HOME)/machine" "$(RUN_HOME)/data" "$(RUN_HOME)/cache" \
	 "$(RUN_HOME)/runtime"
	@test -f "$(RUN_SETTINGS)" || { \
	 mkdir -p "$(RUN_HOME)/Library" && \
	 cp "resources/library/$(SAMPLE_CHECKLIST)" "$(RUN_HOME)/Library/" && \
	 cp "$(BUILD_DIR)/app/Library/$(SAMPLE_RISK_SYSTEM).rmd" "$(BUILD_DIR)/app/Library/$(SAMPLE_RISK_SYSTEM).png" \
	  "$(RUN_HOME)/Library/" && \
	 printf '[Software]\n$(RUN_KEY)\\Options\\IgnoreFirstRun=dword:00000001\n$(RUN_KEY)\\Library\\Local%%20Path="%s"\n' \
	  "$(RUN_HOME)/Library" > "$(RUN_SETTINGS)" && \
	 printf '$(RUN_KEY)\\Library\\Active%%20Dictionary=%s\n' "$(SAMPLE_CHECKLIST)" >> "$(RUN_SETTINGS)" && \
	 printf '$(RUN_KEY)\\Library\\Default%%20Risk%%20Model=%s\n' "$(SAMPLE_RISK_SYSTEM).rmd" >> "$(RUN_SETTINGS)"; }
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	 $(RUN_ENV) $(BUILD_DIR)/app/quillestra "$(SAMPLE)"; \
	 else \
	 out=$$(mktemp) && status=0 && $(RUN_ENV) $(BUILD_DIR)/app/quillestra --PrintText "$(SAMPLE)" "$$out" || status=$$?; \
	 cat "$$out"; rm -f "$$out"; exit $$status; \
	 fi
