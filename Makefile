# make run   - install what is missing, build, start the program
# make test  - install what is missing, build, run every test
SHELL := /bin/bash
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 10
# Line tables only (-g1): a backtrace still names file and line, and the
# builds of make test take a quarter less time than with full debug
# information. make CMAKE_FLAGS=... builds otherwise.
LINE_TABLES := '-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG'
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCX7_WERROR=ON $(LINE_TABLES)
SANITIZE_FLAGS := -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer

.PHONY: all deps build run test test-unit test-sanitize test-threads test-words test-aarch64 test-fuzz test-web artwork screenshots package \
  format clean bench web web-npm run-web bench-web

all: build

deps:
	@./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/calvix-cx7

test: deps
	$(MAKE) --no-print-directory test-unit
	$(MAKE) --no-print-directory test-web
	$(MAKE) --no-print-directory test-sanitize
	$(MAKE) --no-print-directory test-threads
	$(MAKE) --no-print-directory test-words
	$(MAKE) --no-print-directory test-aarch64
	$(MAKE) --no-print-directory test-fuzz

test-unit: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Every test once more with clang, AddressSanitizer and UBSan: the core, cx7,
# and the window and the report (offscreen); line tables for the reports. The package is checked once, in
# test-unit.
test-sanitize: deps
	CXX=clang++ cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCX7_CORE_ONLY=OFF \
	  -DCX7_WERROR=ON -DCMAKE_CXX_FLAGS="$(SANITIZE_FLAGS)" -DCMAKE_CXX_FLAGS_DEBUG=-g1
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp \
	  UBSAN_OPTIONS=print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
	  ctest --test-dir $(BUILD)-sanitize --output-on-failure -j $(JOBS) -E '^package_check$$'

# cx7's batch on several threads (--jobs) under ThreadSanitizer: any data
# race ends the run with an error, and the batch tests compare its output
# with one thread's.
test-threads: deps
	CXX=clang++ cmake -S . -B $(BUILD)-threads -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCX7_CORE_ONLY=ON \
	  -DCX7_WERROR=ON -DCMAKE_CXX_FLAGS="-fsanitize=thread" $(LINE_TABLES)
	cmake --build $(BUILD)-threads -j $(JOBS) --target cx7 cli_tests
	TSAN_OPTIONS=halt_on_error=1 ctest --test-dir $(BUILD)-threads --output-on-failure -j $(JOBS) -R 'CliBatch'

# The core and cx7 as a compiler without 128-bit integers (MSVC) builds them:
# the software extended type and the exact decimal conversions in 64-bit
# words, and any use of a 128-bit integer type fails to compile
# (cmake/no_int128.h). Their tests run, and both builds answer the same batch
# byte for byte.
test-words: build
	cmake -S . -B $(BUILD)-words -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCX7_CORE_ONLY=ON \
	  -DCX7_PORTABLE_EXTENDED=ON -DCX7_EXTENDED_WORDS_ONLY=ON -DCX7_WERROR=ON $(LINE_TABLES)
	cmake --build $(BUILD)-words -j $(JOBS) --target core_tests cli_tests
	ctest --test-dir $(BUILD)-words --output-on-failure -j $(JOBS) -R '^(core_tests|cli_tests)\.'
	tests/cross/same_answers.sh $(BUILD)/src/cli/cx7 $(BUILD)-words/src/cli/cx7

# The core and cx7 for 64-bit ARM, where long double is not the x87 type and
# the software extended type is chosen by itself: cross-built with g++, their
# tests run under qemu, and both builds answer the same batch byte for byte.
# (-O2 as the native build, without debug information.)
test-aarch64: build
	cmake -S . -B $(BUILD)-aarch64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64-linux-gnu.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
	  -DCX7_CORE_ONLY=ON -DCX7_WERROR=ON -DCX7_GTEST_SOURCE_DIR=/usr/src/googletest
	cmake --build $(BUILD)-aarch64 -j $(JOBS)
	ctest --test-dir $(BUILD)-aarch64 --output-on-failure -j $(JOBS)
	tests/cross/same_answers.sh $(BUILD)/src/cli/cx7 "qemu-aarch64-static $(BUILD)-aarch64/src/cli/cx7"

# Every fuzz target for a bounded time each (the README lists them), one per
# processor at a time: the whole build instrumented, the grown corpora kept
# in $(BUILD)-fuzz.
FUZZ_TARGETS := fuzz_request fuzz_extended_diff fuzz_record fuzz_taglist fuzz_batch fuzz_options \
                fuzz_shortest_double fuzz_settings_file fuzz_settings fuzz_workbook
test-fuzz: deps
	CXX=clang++ cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCX7_FUZZ=ON -DCX7_CORE_ONLY=OFF \
	  -DBUILD_TESTING=OFF $(LINE_TABLES)
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	fuzz/run.sh $(BUILD)-fuzz $(FUZZ_SECONDS) $(JOBS)

# The page in a browser, in $(BUILD)/web: the core as WebAssembly (Debian's
# emscripten, the portable extended type), the page's files, and the
# pictures and switch geometry cx7-artwork draws.
WEB_ENV := NODE_PATH=/usr/share/nodejs
web: deps web-npm
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target cx7-artwork
	QT_QPA_PLATFORM=offscreen $(BUILD)/src/cx7-artwork $(BUILD)/artwork
	$(WEB_ENV) emcmake cmake -S . -B $(BUILD)-wasm -G Ninja -DCMAKE_BUILD_TYPE=Release -DCX7_CORE_ONLY=ON \
	  -DCX7_PORTABLE_EXTENDED=ON -DBUILD_TESTING=OFF -DCX7_WERROR=ON
	$(WEB_ENV) cmake --build $(BUILD)-wasm -j $(JOBS) --target cx7web
	node web/tools/build-site.mjs web/site $(BUILD)-wasm/web $(BUILD)/artwork $(BUILD)/web

run-web: web
	node web/tools/serve.mjs $(BUILD)/web 8745

# From the committed lock file: fflate (workbooks) for the page;
# puppeteer-core, axe-core and lighthouse, which drive Debian's chromium and
# firefox-esr.
web-npm: deps
	cd web && npm ci --no-audit --no-fund

# The WebAssembly core against the native cx7 on generated requests, check
# records and tag lists, then the page in headless chromium and firefox-esr,
# side by side.
test-web: build web web-npm
	node web/tests/core_agreement.mjs $(BUILD)/src/cli/cx7-nopdf $(BUILD)/web/cx7.mjs 20000
	node web/tests/record_agreement.mjs $(BUILD)/src/cli/cx7-nopdf $(BUILD)/web/cx7.mjs 1500
	node web/tests/taglist_agreement.mjs $(BUILD)/src/cli/cx7-nopdf $(BUILD)/web/cx7.mjs tests/taglist/data 40
	web/tests/pages.sh $(BUILD) chromium firefox

# Figures of the page, not part of test: requests per second of the core in
# Node beside the native cx7 --batch on the same list; load to first result,
# requests per second in the browser, file sizes; Lighthouse's scores, mobile
# and desktop.
bench-web: web web-npm
	cmake --build $(BUILD) -j $(JOBS) --target cx7
	node web/bench/core_bench.mjs $(BUILD)/src/cli/cx7 $(BUILD)/web/cx7.mjs
	node web/bench/page_bench.mjs $(BUILD)/web
	node web/bench/lighthouse.mjs $(BUILD)/web

# Every picture and the icon sizes as PNG files in $(BUILD)/artwork.
artwork: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target cx7-artwork
	QT_QPA_PLATFORM=offscreen $(BUILD)/src/cx7-artwork $(BUILD)/artwork

# The pages of the window and the report as PNG files, for docs/screenshots.
screenshots: build
	tools/screenshots.sh $(BUILD) docs/screenshots

# The Debian package, in $(BUILD).
package: build
	cd $(BUILD) && cpack -G DEB

# Speed figures, not part of test (bench/figures.sh): one request and the
# bare matrix (Google Benchmark), cx7 --json as one process, cx7 --batch over
# 1,000,000 lines with its floor and peak memory, the portable type beside
# x87, the window's OK; each beside its floor. BEFORE=<commit> measures that
# commit the same way and prints both side by side. Then cx7 --tags over
# 10,000 tags to --csv and 1,000 tags to --pdf (hyperfine, peak memory, file
# size), and the tag-list window opening 10,000 rows (Google Benchmark,
# offscreen). Then commissioning projects: importing 100,000 tags (CSV and
# .xlsx), exporting them, the dossier of 1,000 tags, and the project
# window's filter at 100,000 tags.
BENCH_CPU ?= 1
bench: deps
	bench/build.sh . $(BUILD)-bench $(JOBS)
	cmake --build $(BUILD)-bench/x87 -j $(JOBS) --target tagwindow_bench record_bench projectwindow_bench
	CPU=$(BENCH_CPU) bench/figures.sh $(BUILD)-bench/x87 $(BUILD)-bench/portable $(BUILD)-bench/after.tsv
	$(if $(BEFORE),CPU=$(BENCH_CPU) bench/before.sh $(BEFORE) $(BUILD)-bench-before $(BUILD)-bench/before.tsv $(JOBS))
	@echo "load average: $$(cut -d' ' -f1-3 /proc/loadavg); $$(nproc) cores: $$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2)"
	@bench/table.sh $(BUILD)-bench/after.tsv $(if $(BEFORE),$(BUILD)-bench/before.tsv)
	bench/tags_bench.sh $(BUILD)-bench/x87/src/cli/cx7
	bench/project_bench.sh $(BUILD)-bench/x87/src/cli/cx7
	taskset -c $(BENCH_CPU) $(BUILD)-bench/x87/bench/tagwindow_bench
	taskset -c $(BENCH_CPU) $(BUILD)-bench/x87/bench/record_bench
	taskset -c $(BENCH_CPU) $(BUILD)-bench/x87/bench/projectwindow_bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize $(BUILD)-threads $(BUILD)-words $(BUILD)-aarch64 $(BUILD)-fuzz $(BUILD)-bench $(BUILD)-bench-before $(BUILD)-wasm
