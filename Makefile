# Two front doors: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps play serve test fuzz build-release build-asan bench format clean package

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

# The game services on this machine: a Redis of their own and blendrix-server, until Ctrl-C.
serve: build-release
	bash scripts/serve.sh

# Tests run in the sanitizer build: coroutine frames and pooled objects are where
# lifetime faults would hide. The fuzz targets are built in the same tree and run
# for FUZZ_CI_SECONDS each before the tests; the time of each stage closes the output.
FUZZ_CI_SECONDS ?= 20
test: deps
	JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_CI_SECONDS) bash scripts/test.sh

# Each libFuzzer target for a minute.
fuzz: build-asan
	bash scripts/run-fuzz.sh 60

# The Debian package, built in its own tree: build/package/blendrix_<version>_<arch>.deb.
package: deps
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)
	cd build/package && cpack

bench: build-release
	./build/release/blendrix_bench

format:
	find src tests bench server -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
