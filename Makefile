# Two commands for a fresh Debian machine:
#   make run    set up, build a release build, start the engine on the demo root
#   make test   set up, build with AddressSanitizer + UndefinedBehaviorSanitizer, run every test
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: run test deps release debug bench fuzz

deps:
	@tools/setup-deps.sh

release: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF -DVANTOR_BENCH=OFF
	cmake --build build/release -j$(JOBS)

run: release
	@tools/run-demo.sh build/release

debug: deps
	cmake -S . -B build/debug -DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=ON -DVANTOR_BENCH=OFF
	cmake --build build/debug -j$(JOBS)

test: debug
	ctest --test-dir build/debug --output-on-failure -j$(JOBS)

bench: deps
	@tools/setup-deps.sh bench
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVANTOR_TESTS=OFF -DVANTOR_BENCH=ON
	cmake --build build/bench -j$(JOBS)
	@bench/table.sh build/bench

fuzz: deps
	@tools/setup-deps.sh fuzz
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DVANTOR_FUZZ=ON -DVANTOR_TESTS=OFF -DVANTOR_BENCH=OFF
	cmake --build build/fuzz -j$(JOBS)
	@tools/run-fuzz.sh build/fuzz
