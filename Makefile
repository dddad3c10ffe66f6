# Quick start:  make play   (build the game alone and start it)
#               make test   (build everything and run every test)
#               make package / make install PREFIX=DIR
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local

.PHONY: play test build game deps assets bench clean install package

deps:
	@scripts/install-deps build test

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only what the game needs: the tests and benchmarks wait for `make test`.
game: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target yatai

play: game
	$(BUILD)/src/app/yatai

# The installed files: the game, its man page and changelog.
install package: game
	cmake --build $(BUILD) -j $(JOBS) --target yatai_docs
install:
	cmake --install $(BUILD) --prefix $(PREFIX)
package:
	cd $(BUILD) && cpack -G DEB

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
	@[ ! -x tools/art/icon ] || tools/art/icon
	@[ ! -x tools/audio/generate ] || tools/audio/generate

clean:
	rm -rf $(BUILD)
