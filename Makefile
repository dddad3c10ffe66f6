# Quick start:  make play   (build and start the game)
#               make test   (build and run every test)
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: play test build deps assets bench clean

deps:
	@scripts/install-deps build test

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/src/app/yatai

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

assets:
	@scripts/install-deps assets
	@[ ! -x tools/art/generate ] || tools/art/generate
	@[ ! -x tools/audio/generate ] || tools/audio/generate

clean:
	rm -rf $(BUILD)
