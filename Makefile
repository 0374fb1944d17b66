# Thin wrapper over CMake: `make`, `make run`, `make test`, `make bench`.
BUILD ?= build
SAN_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: all configure run test test-sanitize bench deps clean format

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) $(CONFIGURE_QUIETLY)

# The program alone, quietly: the build's log shows only when it fails.
run: CONFIGURE_QUIETLY = --log-level=WARNING >/dev/null
run: configure
	@cmake --build $(BUILD) --target kaldorex -j $(JOBS) >$(BUILD)/run-build.log 2>&1 || \
	  { cat $(BUILD)/run-build.log; exit 1; }
	@./$(BUILD)/kaldorex

test: all
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	@test -f $(SAN_BUILD)/CMakeCache.txt || cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKALDOREX_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j $(JOBS)
	ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

# The references and micro-benchmarks need ncursesw and Google Benchmark. The run is written to
# bench/README.md, and its tables printed.
bench:
	@sh scripts/install-deps.sh libncurses-dev libbenchmark-dev
	@grep -q "CURSES_NCURSES_LIBRARY:FILEPATH=/" $(BUILD)/CMakeCache.txt 2>/dev/null || rm -f $(BUILD)/CMakeCache.txt
	$(MAKE) all
	./$(BUILD)/bench/kaldorex_bench --markdown >$(BUILD)/bench/README.md
	cp $(BUILD)/bench/README.md bench/README.md
	@sed -n '/^## Last run/,$$p' bench/README.md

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
