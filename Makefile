# The two commands of the README: `make run` plays the game with the bundled data, `make test`
# builds everything and runs the whole suite.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build data run test bench install clean

all: build

# Compiler warnings are errors for the suite (and so for CI), not for a player's first build: a
# fresh `make run` configures without them; after `make test` the build keeps them, so going from
# one to the other rebuilds nothing.
WERROR ?=
test: WERROR = ON

deps:
	@scripts/deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(WERROR),-DZT_WERROR=$(WERROR)) >/dev/null

# Builds the game, the tools and the tests, and the game files in $(BUILD)/game/ from assets/.
build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the game files (and the data builder they need).
data: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zantiro_data

run: build
	@cd $(BUILD)/game && ../zantiro $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@bench/run_all.sh $(BUILD)

# Installs the game, its files, the desktop entry, the icon, the AppStream metadata and the manual
# pages under PREFIX (DESTDIR=... in front for a package's staging folder).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	@rm -rf $(BUILD)
