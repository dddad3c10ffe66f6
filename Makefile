# Quick start:  make play   (build the game alone and start it)
#               make test   (build everything and run every test)
#               make package / make install PREFIX=DIR / make uninstall
#               make web    (the browser build in build-web/site; make web-serve serves it)
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
# cmake --build runs make again: without this, every level says which folder it enters.
MAKEFLAGS += --no-print-directory

.PHONY: play test build game docs deps assets bench clean install uninstall package web web-serve test-web bench-web

deps:
	@scripts/install-deps build test

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Only what the game needs: the tests and benchmarks wait for `make test`.
game: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target yatai

# Exit status 1 is the game's own "cannot run here" (no display, bad settings),
# already explained on its last line: make adds no "Error" to it.
play: game
	@$(BUILD)/src/app/yatai || [ $$? -eq 1 ]

# What is installed and nothing more: the game, its man page and changelog.
docs: game
	@echo "== building the game, its man page and changelog ($(JOBS) jobs)"
	cmake --build $(BUILD) -j $(JOBS) --target yatai_docs

install: docs
	cmake --install $(BUILD) --prefix $(PREFIX)

# Removes every file of $(BUILD)/install_manifest.txt (the last install) and
# the game's own folders that this leaves empty.
uninstall:
	@scripts/uninstall $(BUILD)/install_manifest.txt

package: docs
	@scripts/install-deps package
	@echo "== packaging the installed files into $(BUILD)/yatai_*.deb"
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
	@if [ -f $(WEB_BUILD)/site/index.html ]; then echo "== web"; tools/web/bench-web $(WEB_BUILD); \
	 else echo "== web: skipped, the site is not built (make web, or make bench-web)"; fi

assets:
	@scripts/install-deps assets
	@[ ! -x tools/art/generate ] || tools/art/generate
	@[ ! -x tools/art/icon ] || tools/art/icon
	@[ ! -x tools/audio/generate ] || tools/audio/generate

clean:
	rm -rf $(BUILD)

# The browser build: the libraries from Debian's sources (cached outside the
# clone, see scripts/web-deps), then the game for the page and for node.
WEB_BUILD ?= build-web
WEB_PORT ?= 8045
web:
	@scripts/web-deps --out $(WEB_BUILD)
	. $(WEB_BUILD)/env.sh && emcmake cmake -S . -B $(WEB_BUILD) -C $(WEB_BUILD)/deps.cmake \
	  -DCMAKE_BUILD_TYPE=Release >$(WEB_BUILD)/configure.log || { cat $(WEB_BUILD)/configure.log; exit 1; }
	. $(WEB_BUILD)/env.sh && cmake --build $(WEB_BUILD) -j $(JOBS) --target site yatai-node
	@echo "web: the site is in $(WEB_BUILD)/site"

web-serve:
	@[ -f $(WEB_BUILD)/site/index.html ] || $(MAKE) web
	@tools/web/serve $(WEB_BUILD)/site $(WEB_PORT)

test-web: web
	@tools/web/test-web $(WEB_BUILD)

# The browser build's figures (first visit, first screen, frame, memory) beside their targets.
bench-web:
	@[ -f $(WEB_BUILD)/site/index.html ] || $(MAKE) web
	@tools/web/bench-web $(WEB_BUILD)
