# make run   installs what is missing, builds a release and starts the editor.
# make test  installs what is missing, builds with sanitizers and runs every test.
JOBS ?= $(shell nproc)

# ccache, where the machine has it, keeps rebuilds short; it is never required.
# It finds a file again only in the checkout that compiled it (the unity
# files name their sources by path), and only when clang leaves the time out
# of the precompiled headers, which then come out the same each build.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache "-DCMAKE_CXX_FLAGS=-Xclang -fno-pch-timestamp")
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# Sources built with a precompiled header are cached too.
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime

.PHONY: run test deps build-release build-test bench fuzz clean format format-check

deps:
	bash scripts/install-deps.sh

# The release build is the editor alone, with Ninja and the precompiled
# headers the test build uses (and lld where the machine has it); a build
# folder left by another generator is made anew.
RELEASE_CONFIG := -G Ninja -DCMAKE_BUILD_TYPE=Release -DVAZ8_TESTS=OFF -DVAZ8_BENCH=OFF \
  $(if $(shell command -v ld.lld),-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
build-release: deps
	@if [ -f build/release/CMakeCache.txt ] && ! grep -qs '^CMAKE_GENERATOR:INTERNAL=Ninja$$' build/release/CMakeCache.txt; then \
	  echo "build/release was made by another generator: making it anew"; rm -rf build/release; fi
	@echo "Configuring the release build in build/release (Ninja)"
	@mkdir -p build && cmake -S . -B build/release $(LAUNCHER) $(RELEASE_CONFIG) > build/release-configure.log 2>&1 || \
	  { cat build/release-configure.log; exit 1; }
	@echo "Building the editor with $(JOBS) jobs; each line is one file compiled"
	cmake --build build/release -j $(JOBS) --target vaz8-editor

run: build-release
	@echo "Starting the editor: build/release/bin/vaz8-editor"
	./build/release/bin/vaz8-editor

# The test build is one clang build with ASan and UBSan (-Werror) that also
# makes the libFuzzer targets (tests/CMakeLists.txt, vaz8_add_fuzz_target) and
# the benchmarks, so every source is compiled once for the suites, the fuzzing
# and the benchmarks' one run each (the bench_once test). A build folder left
# by another generator or compiler is made anew.
TEST_CONFIG := -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DVAZ8_SANITIZE=ON -DVAZ8_FUZZ=ON -DVAZ8_WERROR=ON -DVAZ8_BENCH=ON \
  -DCMAKE_C_FLAGS_DEBUG=-gline-tables-only -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only
build-test: deps
	@if [ -f build/test/CMakeCache.txt ] && ! grep -qs '^CMAKE_GENERATOR:INTERNAL=Ninja$$' build/test/CMakeCache.txt; then \
	  echo "build/test was made by another generator: making it anew"; rm -rf build/test; fi
	cmake -S . -B build/test $(LAUNCHER) $(TEST_CONFIG)
	cmake --build build/test -j $(JOBS)

# The suites, then the fuzz targets on their seed corpora sharing 30
# processor-seconds, JOBS of them at a time (scripts/run-fuzz.sh); `make
# fuzz` gives each target FUZZ_SECONDS. ctest
# has two slots a processor and two more: a suite that computes takes two,
# one that mostly waits on its JACK server one (tests/CMakeLists.txt). On
# two cores that is three a processor: with two, the suites that wait held
# slots the computing ones could use, and the suites took a fifth longer.
# With three on eight cores, two dozen suites ran at once, all sixteen with
# JACK servers of their own among them, and whole runs failed on a server
# that fell behind its clients; with two and two more they took no longer
# and passed. The fuzzing runs in a
# /dev/shm of its own, as the suites that open a JACK client do: the MIDI
# input's target makes the system's port layer. The address checker keeps
# 64 MB of freed blocks poisoned in each process, not its 256: a suite then
# grows to half the memory (editor_tests 800 to 400 MB), six of them fit
# a small machine, and the suites take a tenth less processor time.
OWN_SHM := bash tests/midi/e2e/run-in-own-shm.sh
test: format-check build-test
	cd build/test && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=64 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $$((2 * $(JOBS) + 2))
	FUZZ_JOBS=$(JOBS) $(OWN_SHM) bash scripts/run-fuzz.sh build/test 30

FUZZ_SECONDS ?= 300
fuzz: build-test
	FUZZ_JOBS=$(JOBS) $(OWN_SHM) bash scripts/run-fuzz.sh build/test $(FUZZ_SECONDS) --each

# The benchmarks measured: an optimised build of their own.
bench: deps
	cmake -S . -B build/bench $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release -DVAZ8_TESTS=OFF
	cmake --build build/bench -j $(JOBS) --target bench
	./build/bench/bench/bench

# Every C++ source follows .clang-format; `make test` fails on a file that does not.
FORMAT_FILES = git ls-files '*.cpp' '*.h'
format: deps
	$(FORMAT_FILES) | xargs clang-format -i

format-check: deps
	$(FORMAT_FILES) | xargs -P $(JOBS) -n 100 clang-format --dry-run -Werror

clean:
	rm -rf build
