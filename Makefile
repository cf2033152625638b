# A thin front for CMake. Every target installs the packages that it needs first.

BROADSHEET := build/release/bin/broadsheet
SOURCES = $(shell find src tests bench fuzz -name '*.h' -o -name '*.cpp')

# `make fuzz` runs each of these targets for so many seconds, so many at a time.
# FAST_TOOLS=OFF builds without ccache and mold, even where they are installed.
FAST_TOOLS ?= ON
# How many compilers and tests `make test-sanitized` runs at once.
JOBS ?= $(shell nproc)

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

# The thread sanitizer's run loads Cairo and Pixman built with it, which are built once.
test-sanitized:
	@tools/install-packages build test tsan
	cmake --preset sanitized -DBROD_FAST_TOOLS=$(FAST_TOOLS)
	cmake --build --preset sanitized --parallel $(JOBS)
	ctest --preset sanitized --parallel $(JOBS)
	BUILD_JOBS=$(JOBS) tools/build-sanitized-libraries
	cmake --preset tsan -DBROD_FAST_TOOLS=$(FAST_TOOLS)
	cmake --build --preset tsan --parallel $(JOBS)
	ctest --preset tsan --parallel $(JOBS)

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
