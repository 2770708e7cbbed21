# Two front doors: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps play serve test fuzz kill-trials build-release build-asan bench format clean \
	package web serve-web test-web

deps:
	@bash scripts/install-deps.sh

# The optimised tree builds only what a target runs: `make play` the game alone, the
# targets below their test, benchmark or server programs. RELEASE_TARGETS=all builds the
# whole tree (tests, benchmarks, the server) in one go.
RELEASE_TARGETS ?= blendrix
release = cmake --preset release >/dev/null && cmake --build --preset release -j $(JOBS) --target

build-release: deps
	$(release) $(RELEASE_TARGETS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

play: build-release
	./build/release/blendrix $(ARGS)

# The game services on this machine: a Redis of their own and blendrix-server, until Ctrl-C.
serve: deps
	$(release) blendrix blendrix-server
	bash scripts/serve.sh

# Tests run in the sanitizer build: coroutine frames and pooled objects are where
# lifetime faults would hide. The fuzz targets are built in the same tree and run
# for FUZZ_CI_SECONDS each before the tests; the time of each stage closes the output.
FUZZ_CI_SECONDS ?= 20
test: deps
	JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_CI_SECONDS) bash scripts/test.sh

# The kill -9 trials on the optimised build, at every kill point (make test tries a few
# of them on the sanitizer build). Needs strace and a machine that lets it trace.
kill-trials: deps
	$(release) blendrix_tests
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy BLENDRIX_KILL_TRIALS=all \
		./build/release/blendrix_tests --gtest_filter='KillTrialTest.*'

# Each libFuzzer target for a minute.
fuzz: build-asan
	bash scripts/run-fuzz.sh 60

# The Debian package, built in its own tree: build/package/blendrix_<version>_<arch>.deb.
package: deps
	cmake --preset package >/dev/null
	cmake --build --preset package -j $(JOBS)
	cd build/package && cpack

# The browser build (build/web), its server on 127.0.0.1 and its tests in headless
# Chromium. Each installs what it needs; the libraries are built once into a cache.
web:
	JOBS=$(JOBS) bash scripts/web-build.sh

PORT ?= 8080
serve-web:
	node web/serve.mjs build/web --port $(PORT)

test-web:
	JOBS=$(JOBS) bash scripts/web-test.sh

bench: deps
	$(release) blendrix_bench
	./build/release/blendrix_bench

format:
	find src tests bench server -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf build
