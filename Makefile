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

# Every benchmark binary, then the game in a window; each figure names its target.
bench: build
	@for b in $(BUILD)/bench/*; do \
	  [ -f "$$b" ] && [ -x "$$b" ] || continue; \
	  echo "== $$(basename $$b)"; $$b || exit 1; \
	done
	@echo "== window-cpu"; bench/window-cpu $(BUILD)/src/app/yatai

assets:
	@scripts/install-deps assets
	@[ ! -x tools/art/generate ] || tools/art/generate
	@[ ! -x tools/audio/generate ] || tools/audio/generate

clean:
	rm -rf $(BUILD)
