# Two front doors: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps play test fuzz build-release build-asan bench format clean package

deps:
	@bash scripts/install-deps.sh

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

play: build-release
	./build/release/blendrix $(ARGS)

# Tests run in the sanitizer build: coroutine frames and pooled objects are where
# lifetime faults would hide.
# The fuzz targets run first so that CTest's summary closes the output.
test: build-asan
	JOBS=$(JOBS) bash scripts/run-fuzz.sh $(FUZZ_CI_SECONDS)
	ctest --preset asan -j $(JOBS)

# Each libFuzzer target for a minute (CI gives each FUZZ_CI_SECONDS within `make test`).
FUZZ_CI_SECONDS ?= 20
fuzz: deps
	JOBS=$(JOBS) bash scripts/run-fuzz.sh 60

# The Debian package, built in its own tree: build/package/blendrix_<version>_<arch>.deb.
package: deps
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)
	cd build/package && cpack

bench: build-release
	./build/release/blendrix_bench

format:
	find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
