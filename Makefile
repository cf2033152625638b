# A thin front for CMake. Every target installs the packages that it needs first.

BROADSHEET := build/release/bin/broadsheet
SOURCES = $(shell find src tests bench fuzz -name '*.h' -o -name '*.cpp')

# `make fuzz` runs each of these targets for so many seconds, so many at a time.
# FAST_TOOLS=OFF builds without ccache and mold, even where they are installed.
FAST_TOOLS ?= ON

FUZZ_TARGETS ?= $(notdir $(wildcard fuzz/corpus/*))
FUZZ_SECONDS ?= 300
FUZZ_JOBS ?= $(shell nproc)

.PHONY: build test test-sanitized demo bench fuzz format format-check tidy clean

build:
	@tools/install-packages build
	cmake --preset release -DBROD_FAST_TOOLS=$(FAST_TOOLS)
	cmake --build --preset release --target broadsheet

test:
	@tools/install-packages build test
	cmake --preset release -DBROD_FAST_TOOLS=$(FAST_TOOLS)
	cmake --build --preset release
	ctest --preset release --parallel $$(nproc)

test-sanitized:
	@tools/install-packages build test
	cmake --preset sanitized -DBROD_FAST_TOOLS=$(FAST_TOOLS)
	cmake --build --preset sanitized
	ctest --preset sanitized --parallel $$(nproc)
	cmake --preset tsan -DBROD_FAST_TOOLS=$(FAST_TOOLS)
	cmake --build --preset tsan
	ctest --preset tsan --parallel $$(nproc)

demo: build
	@tools/demo $(BROADSHEET)

bench: build
	@tools/install-packages bench
	cmake --build --preset release --target benchmark
	@build/release/bench/benchmark $(BROADSHEET) build

fuzz:
	@tools/install-packages build fuzz
	cmake --preset fuzz -DBROD_FAST_TOOLS=$(FAST_TOOLS)
	cmake --build --preset fuzz --target fuzzer
	@echo $(FUZZ_TARGETS) | xargs -n 1 -P $(FUZZ_JOBS) fuzz/run $(FUZZ_SECONDS)

format:
	@tools/install-packages lint
	@clang-format -i $(SOURCES)

format-check:
	@tools/install-packages lint
	@clang-format --dry-run --Werror $(SOURCES)
	@tools/check-filesystem-calls src

tidy: build
	@tools/install-packages lint
	run-clang-tidy -quiet -p build/release '/src/'

clean:
	rm -rf build
