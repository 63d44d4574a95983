# make run   installs what is missing, builds a release and starts the editor.
# make test  installs what is missing, builds with sanitizers and runs every test.
JOBS ?= $(shell nproc)

# ccache, where the machine has it, keeps rebuilds short; it is never required.
LAUNCHER := $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: run test deps build-release build-test bench fuzz clean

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

test: build-test
	$(MAKE) fuzz FUZZ_SECONDS=30 FUZZ_LOG=build/fuzz/fuzz.log
	cd build/test && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# libFuzzer over the SysEx receive path, in its own clang build; the seed
# corpus is copied so that new inputs never land in the repository.
FUZZ_SECONDS ?= 600
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(LAUNCHER) -DCMAKE_BUILD_TYPE=Debug -DVAZ8_FUZZ=ON -DVAZ8_BENCH=OFF
	cmake --build build/fuzz -j $(JOBS) --target sysex_fuzz
	corpus=$$(mktemp -d) && cp tests/sysex/fuzz_corpus/* $$corpus/ && \
	  ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
	  ./build/fuzz/tests/sysex/sysex_fuzz -max_total_time=$(FUZZ_SECONDS) -seed=1 $$corpus \
	    $(if $(FUZZ_LOG),> $(FUZZ_LOG) 2>&1); \
	  status=$$?; rm -rf $$corpus; \
	  $(if $(FUZZ_LOG),if [ $$status -ne 0 ]; then tail -n 60 $(FUZZ_LOG); else tail -n 1 $(FUZZ_LOG); fi;) \
	  exit $$status

bench: deps
	cmake -S . -B build/bench $(LAUNCHER) -DCMAKE_BUILD_TYPE=Release -DVAZ8_TESTS=OFF
	cmake --build build/bench -j $(JOBS) --target bench
	./build/bench/bench/bench

clean:
	rm -rf build
