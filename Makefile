# make run   installs what is missing, builds a release and starts the editor.
# make test  installs what is missing, builds with sanitizers and runs every test.
JOBS ?= $(shell nproc)

# ccache, where the machine has it, keeps rebuilds short; it is never required.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: run test deps build-release build-test bench fuzz fuzz-build clean format format-check

deps:
	bash scripts/install-deps.sh

build-release: deps
	cmake -S . -B build/release $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release -DVAZ8_TESTS=OFF
	cmake --build build/release -j $(JOBS)

run: build-release
	./build/release/bin/vaz8-editor

build-test: deps
	cmake -S . -B build/test $(LAUNCHER) -DCMAKE_BUILD_TYPE=Debug -DVAZ8_SANITIZE=ON -DVAZ8_BENCH=OFF
	cmake --build build/test -j $(JOBS)

test: format-check build-test
	$(MAKE) fuzz-build
	bash scripts/run-fuzz.sh build/fuzz 30
	cd build/test && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# libFuzzer over every parser, in its own clang build: each folder's targets
# (tests/CMakeLists.txt, vaz8_add_fuzz_target) are run by scripts/run-fuzz.sh
# on a copy of their seed corpus. `make test` shares 30 s among them; `make
# fuzz` gives each target FUZZ_SECONDS.
FUZZ_SECONDS ?= 300
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(LAUNCHER) -DCMAKE_BUILD_TYPE=Debug -DVAZ8_FUZZ=ON -DVAZ8_BENCH=OFF
	cmake --build build/fuzz -j $(JOBS) --target vaz8_fuzz_all

fuzz: fuzz-build
	bash scripts/run-fuzz.sh build/fuzz $(FUZZ_SECONDS) --each

bench: deps
	cmake -S . -B build/bench $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release -DVAZ8_TESTS=OFF
	cmake --build build/bench -j $(JOBS) --target bench
	./build/bench/bench/bench

# Every C++ source follows .clang-format; `make test` fails on a file that does not.
FORMAT_FILES = git ls-files '*.cpp' '*.h'
format: deps
	$(FORMAT_FILES) | xargs clang-format -i

format-check: deps
	$(FORMAT_FILES) | xargs clang-format --dry-run -Werror

clean:
	rm -rf build
