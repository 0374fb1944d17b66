# Thin wrapper over CMake: `make`, `make run`, `make test`, `make bench`.
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all configure run test test-sanitize bench deps clean format

all: configure
	cmake --build $(BUILD) -j $(JOBS)

CONFIGURE = test -f $(BUILD)/CMakeCache.txt || \
  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

configure: deps
	@$(CONFIGURE)

# The program alone: one line says what is building and, once built, how long
# it took; the build's log shows only when it fails.
run: deps
	@mkdir -p $(BUILD); start=$$(date +%s); \
	printf 'kaldorex : construction de %s…' '$(BUILD)/kaldorex'; \
	if { $(CONFIGURE) --log-level=WARNING; } >$(BUILD)/run-build.log 2>&1 && \
	  cmake --build $(BUILD) --target kaldorex -j $(JOBS) >>$(BUILD)/run-build.log 2>&1; then \
	  echo " $$(( $$(date +%s) - start )) s"; \
	else echo; cat $(BUILD)/run-build.log; exit 1; fi
	@$(BUILD)/kaldorex

test: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	@test -f $(SAN_BUILD)/CMakeCache.txt || cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKALDOREX_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

# The references and micro-benchmarks need ncursesw and Google Benchmark. The run is written to
# bench/README.md, and its tables printed; then the page's own benchmark (bench-web).
bench:
	@sh scripts/install-deps.sh libncurses-dev libbenchmark-dev
	@grep -q "CURSES_NCURSES_LIBRARY:FILEPATH=/" $(BUILD)/CMakeCache.txt 2>/dev/null || rm -f $(BUILD)/CMakeCache.txt
	$(MAKE) all
	./$(BUILD)/bench/kaldorex_bench --markdown >$(BUILD)/bench/README.md
	cp $(BUILD)/bench/README.md bench/README.md
	@sed -n '/^## Last run/,$$p' bench/README.md
	$(MAKE) bench-web

install uninstall package: all ; $(if $(filter install,$@),cmake --install $(BUILD)$(if $(PREFIX), --prefix $(PREFIX)),cmake --build $(BUILD) --target $@)

# Every fuzz target for FUZZ_SECONDS (60 by default), then the million-key storm.
.PHONY: fuzz
fuzz:
	$(if $(FUZZ_SECONDS),FUZZ_SECONDS=$(FUZZ_SECONDS)) bash scripts/fuzz.sh

# Installs the build and test tools when they are missing (needs root or sudo).
deps:
	@sh scripts/install-deps.sh

format:
	clang-format -i $$(git ls-files '*.cc' '*.h')

clean:
	rm -rf $(BUILD) $(SAN_BUILD)

# The browser version: the page in build/web/ (index.html, kaldorex.js and
# .wasm, the font), built with emscripten in its own tree; the WebAssembly
# tests in another tree (they need C++ exceptions, the page does not).
WEB_BUILD ?= $(BUILD)/wasm
WEB_TEST_BUILD ?= $(BUILD)/wasm-test
WEB_OUT ?= $(BUILD)/web
WEB_PORT ?= 8000
# emscripten's optimizer finds Debian's acorn there.
EMENV = NODE_PATH=/usr/share/nodejs
WEB_DEPS = emscripten node-acorn fonts-dejavu-core fonttools python3-brotli
# node and npm from Debian, unless some other installation provides them.
WEB_NODE = command -v node >/dev/null || sh scripts/install-deps.sh nodejs; \
	command -v npm >/dev/null || sh scripts/install-deps.sh npm

.PHONY: web web-run test-web screenshots bench-web

web:
	@sh scripts/install-deps.sh $(WEB_DEPS)
	@test -f $(WEB_BUILD)/CMakeCache.txt || $(EMENV) emcmake cmake -S . -B $(WEB_BUILD) \
	  -DCMAKE_BUILD_TYPE=Release -DKALDOREX_TESTS=OFF -DKALDOREX_WEB_OUTPUT=$(abspath $(WEB_OUT))
	$(EMENV) cmake --build $(WEB_BUILD) --target kaldorex_page -j $(JOBS)

web-run: web
	@echo "kaldorex in the browser: http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops the server)"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_OUT) $(WEB_PORT)

# Unit and screen tests as WebAssembly under node, then the page in headless
# Chromium (puppeteer-core from web/package-lock.json, Debian's browser).
test-web: web all
	@sh scripts/install-deps.sh $(WEB_DEPS) googletest chromium
	@$(WEB_NODE)
	@test -f $(WEB_TEST_BUILD)/CMakeCache.txt || $(EMENV) emcmake cmake -S . -B $(WEB_TEST_BUILD) \
	  -DCMAKE_BUILD_TYPE=Release -DKALDOREX_WEB_PAGE=OFF -DCMAKE_CROSSCOMPILING_EMULATOR=$$(command -v node)
	$(EMENV) cmake --build $(WEB_TEST_BUILD) -j $(JOBS)
	ctest --test-dir $(WEB_TEST_BUILD) --output-on-failure -j $(JOBS) -E '^e2e[.]'
	cd web && npm ci --no-audit --no-fund --loglevel=error
	KALDOREX_PAGE=$(abspath $(WEB_OUT)) KALDOREX_NATIVE=$(abspath $(BUILD))/kaldorex \
	  node --test web/tests/page.test.mjs

# The two pictures at the top of README.md, taken from the page.
screenshots: web
	@sh scripts/install-deps.sh chromium
	@$(WEB_NODE)
	cd web && npm ci --no-audit --no-fund --loglevel=error
	KALDOREX_PAGE=$(abspath $(WEB_OUT)) node web/screenshots.mjs doc/screenshots

# Load time, key to frame, bytes and idle CPU of the page (bench/web/README.md).
bench-web: web
	@sh scripts/install-deps.sh chromium
	@$(WEB_NODE)
	cd web && npm ci --no-audit --no-fund --loglevel=error
	KALDOREX_PAGE=$(abspath $(WEB_OUT)) node bench/web/bench.mjs --write

# Regenerates the formulary's golden screens (tests/formulary/golden); review the diff.
.PHONY: golden
golden: all
	cmake --build $(BUILD) --target golden
