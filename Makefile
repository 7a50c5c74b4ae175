# make run   build the release program and run it on the shipped example
# make test  build the sanitizer configuration and run every test
.PHONY: run test deps

JOBS ?= $(shell nproc)

deps:
	@./scripts/setup.sh

build/release/build.ninja: | deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTEL_TESTS=OFF

build/test/build.ninja: | deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTEL_SANITIZE=ON \
	      -DCMAKE_CXX_FLAGS_DEBUG="-g -O1"

run: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	./scripts/run-example.sh build/release/vantel

test: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 600
