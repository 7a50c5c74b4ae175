# make run   build the release program and run it on the shipped example
# make test  build the sanitizer configuration and run every test
# make release-check  build the release configuration with warnings as errors
# make fuzz  build the fuzz targets with clang and run each FUZZ_SECONDS (default 60)
.PHONY: run test deps release-check fuzz

JOBS ?= $(shell nproc)

deps:
	@./scripts/setup.sh

build/release/build.ninja: | deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTEL_TESTS=OFF

# The test build keeps line tables only (-g1): sanitizer reports still name
# every function, file and line, and the build is about a third faster. Its
# test files are compiled eight to a unit, which more than halves their
# share of a whole build (a developer's own build tree may leave that off).
build/test/build.ninja: | deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTEL_SANITIZE=ON \
	      -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DVANTEL_UNITY_TESTS=ON

run: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	./scripts/run-example.sh build/release/vantel

test: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 600

release-check: deps
	cmake -S . -B build/release-check -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTEL_TESTS=OFF \
	      -DVANTEL_WERROR=ON
	cmake --build build/release-check -j $(JOBS)

# The fuzz targets are libFuzzer programs, which clang builds; each runs
# FUZZ_SECONDS, FUZZ_JOBS at a time, and what it finds of new coverage is
# merged into its corpus under fuzz/corpus/ (scripts/run-fuzz.sh).
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 2
fuzz: deps
	CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DVANTEL_TESTS=OFF -DVANTEL_FUZZ=ON
	cmake --build build/fuzz -j $(JOBS)
	./scripts/run-fuzz.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)
