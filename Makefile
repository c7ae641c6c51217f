# Thin front for CMake. `make run` starts the program, `make test` runs every test.
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
WINDOWS_BUILD ?= build-windows
WEB_BUILD ?= build-web
DEB_BUILD ?= build-deb
FUZZ_SECONDS ?= 600
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build build-asan build-tsan run test test-release test-asan test-tsan soak bench bench-sweep sweep-physics fuzz golden clean \
	windows test-windows web web-bench web-step-bench web-table
.PHONY: deb test-package

# The configure lines, written once: every native build with warnings as errors, into the
# folder named after it; the benchmarks' Release build without the tests; the page's.
CONFIGURE = cmake -S . -DISING_WERROR=ON -B
BENCH_CONFIGURE = $(CONFIGURE) $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DISING_TESTS=OFF
WEB_CONFIGURE = NODE_PATH=/usr/share/nodejs emcmake cmake -S hosts/web -DCMAKE_BUILD_TYPE=Release -B
WEB_MAKE = NODE_PATH=/usr/share/nodejs cmake --build

all: build

# Each target installs only what it needs (tools/install-deps.sh); the tests, everything.
deps:
	@./tools/install-deps.sh test

# The programs, the tests and the benchmarks.
build:
	@./tools/install-deps.sh build
	$(CONFIGURE) $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DISING_TESTS=ON -DISING_BENCH=ON -DISING_WEB_BUILD=$(abspath $(WEB_BUILD))
	cmake --build $(BUILD) -j $(JOBS)

# The window alone, and only what building it needs installed. A build folder that
# make build or make test configured keeps its tests.
RUN_ONLY = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DISING_TESTS=OFF -DISING_BENCH=OFF)
run:
	@./tools/install-deps.sh run
	$(CONFIGURE) $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(RUN_ONLY)
	cmake --build $(BUILD) -j $(JOBS) --target ising
	./$(BUILD)/ising

test: deps test-release test-asan test-tsan test-windows test-package

# The whole suite twice: as the processor runs it, and with the vector versions off, as a
# processor without AVX2 (or any other) runs it.
test-release: deps build web
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ISING_VECTOR=0 ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

build-asan:
	@./tools/install-deps.sh build
	$(CONFIGURE) $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DISING_SANITIZE=ON -DISING_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: deps build-asan
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The window's two threads under ThreadSanitizer: only the window's programs and its
# scenarios under Xvfb (about half a minute).
build-tsan:
	@./tools/install-deps.sh build
	$(CONFIGURE) $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DISING_TSAN=ON -DISING_BENCH=OFF
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target window_programs

test-tsan: deps build-tsan
	ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) -R '^window_'

# The Windows program, cross-built with mingw-w64: $(WINDOWS_BUILD)/model-isinga.exe and
# $(WINDOWS_BUILD)/model-isinga-windows.zip, and its tests.
windows:
	@./tools/install-deps.sh windows
	$(CONFIGURE) $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DISING_LINUX_BUILD=$(CURDIR)/$(BUILD)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# Under wine in a virtual X server; the Linux build lends its wm_close.
test-windows: deps windows build
	./tests/hosts/win32/run_tests.sh $(WINDOWS_BUILD) $(JOBS)

# The Debian package, built on its own with Debian's hardening flags (PIE, stack
# protector, fortify, relro, bindnow), its Depends worked out from the binaries.
# Stack clash protection too, which Debian 12's flags leave out. The program's code is
# still built at -O3 over their -O2 (CMakeLists.txt), as fast as the Release build.
HARDENING = DEB_BUILD_MAINT_OPTIONS=hardening=+all
HARDENING_MORE = -fstack-clash-protection
deb:
	@./tools/install-deps.sh deb
	$(CONFIGURE) $(DEB_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DISING_TESTS=OFF -DISING_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(HARDENING) dpkg-buildflags --get CXXFLAGS) $$($(HARDENING) dpkg-buildflags --get CPPFLAGS) $(HARDENING_MORE)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(HARDENING) dpkg-buildflags --get LDFLAGS)"
	cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB

# The package's checks (lintian, desktop entry, AppStream, hardening) and the installed
# programs run from a clean root.
test-package: deps deb
	python3 packaging/package_test.py $(DEB_BUILD)/ising_*.deb

# The 5000-step runs on the largest lattice, also under the sanitizers, where make test
# runs them on a smaller one (a few minutes).
soak: deps build build-asan
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L soak
	ISING_SOAK_FULL=1 ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L soak

# Release build of its own. The machine is shared, and a neighbour's load comes and goes:
# five repetitions of every case, in random order so that a slow spell falls on all cases
# alike; medians reported, and for the step's cases also the fastest ("max"). Then the
# programs a user gets, make run's and the package's, against the Release build's.
bench: build deb
	$(BENCH_CONFIGURE)
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	./$(BENCH_BUILD)/bench/ising_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true $(BENCH_ARGS)
	bench/builds_bench.sh $(BENCH_BUILD) $(BUILD) $(DEB_BUILD)/ising_*.deb

# ising-sweep's point against the same run headless, and a 32-point sweep's wall time as
# the jobs go from 1 to the physical cores (a few minutes).
bench-sweep:
	@./tools/install-deps.sh build
	$(BENCH_CONFIGURE)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target ising-sweep ising-headless
	bench/sweep_bench.sh $(BENCH_BUILD)

# The sweep's long physics checks on 8 jobs (about 15 minutes): errors against the spread
# over 16 clocks at Tc, Wolff at 128 x 128 against the exact finite lattice, the Binder
# crossing of 32 and 64 against the exact Tc, gamma/nu's systematic error and Tc
# extrapolated from 16..128 on a fine grid, and that grid named too coarse at the default
# step.
sweep-physics:
	@./tools/install-deps.sh build
	$(BENCH_CONFIGURE)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target ising-sweep
	bench/sweep_physics.sh $(BENCH_BUILD)

# Writes the present screens of the golden-picture test as the expected ones.
golden: build
	ISING_UPDATE_GOLDEN=1 ./$(BUILD)/tests/ising_tests --gtest_filter='Golden.*'

# A long libFuzzer session over key sequences (clang's libFuzzer, Debian libclang-rt-14-dev).
# At a few runs a second libFuzzer's gradual growth of the input length would keep every
# sequence a handful of keys long: long ones are allowed from the start.
fuzz:
	@./tools/install-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DISING_FUZZ=ON -DISING_TESTS=OFF -DISING_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target ising_fuzz
	mkdir -p $(FUZZ_BUILD)/corpus
	./$(FUZZ_BUILD)/ising_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=60 -rss_limit_mb=4096 -len_control=0 -max_len=256 -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_BUILD)/corpus

# The browser page, one file: $(WEB_BUILD)/model-isinga.html. Debian's emscripten, offline;
# its link runs the node of the machine, which finds emscripten's modules through NODE_PATH.
web:
	@./tools/install-deps.sh web
	$(WEB_CONFIGURE) $(WEB_BUILD)
	$(WEB_MAKE) $(WEB_BUILD) -j $(JOBS)

# The table of a run's arithmetic, natively and under node, with TABLE_SETS random
# parameter sets besides the editor's steps (make test: 20000).
TABLE_SETS ?= 2000000
web-table: deps build web
	/usr/bin/python3 tests/hosts/web/thresholds_test.py $(BUILD)/tests/hosts/web/thresholds node $(WEB_BUILD)/thresholds.js $(TABLE_SETS)

# The page's plain and vector forms against the native tool with its vector versions off
# and on; fastest of REPEATS runs each.
REPEATS ?= 9
web-bench: deps build web
	/usr/bin/python3 tests/hosts/web/speed.py $(BUILD)/ising-headless $(WEB_BUILD)/model-isinga.html $(REPEATS)

# The step and its draws in Chromium (bench/web/step_bench_page.py), as node's step_bench.
web-step-bench: web
	$(WEB_MAKE) $(WEB_BUILD) --target step_bench_page -j $(JOBS)
	/usr/bin/python3 bench/web/step_bench_page.py $(WEB_BUILD)/step_bench_page.js

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(WINDOWS_BUILD) $(WEB_BUILD)
	rm -rf $(DEB_BUILD)
