# make run   installs what is missing, builds a release and starts the editor.
# make test  installs what is missing, builds with sanitizers and runs every test.
JOBS ?= $(shell nproc)

.PHONY: run test deps build-release build-test bench fuzz clean

deps:
	bash scripts/install-deps.sh

build-release: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVAZ8_TESTS=OFF
	cmake --build build/release -j $(JOBS)

run: build-release
	./build/release/bin/vaz8-editor

build-test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DVAZ8_SANITIZE=ON -DVAZ8_BENCH=OFF
	cmake --build build/test -j $(JOBS)

test: build-test
	cd build/test && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVAZ8_TESTS=OFF
	cmake --build build/bench -j $(JOBS) --target bench
	./build/bench/bench/bench

clean:
	rm -rf build
