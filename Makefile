# The two commands of the README: `make run` plays the game with the bundled data, `make test`
# builds everything and runs the whole suite.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build data run test bench clean web web-run web-test-deps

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

test: build web web-test-deps
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The browser edition in $(BUILD)/web/, compiled by Emscripten in $(WEB_BUILD); `make web-run`
# serves it on 127.0.0.1 (PORT=8000).
WEB_BUILD ?= build-web
PORT ?= 8000
web: data
	@scripts/web-build $(BUILD) $(WEB_BUILD) $(JOBS)

web-run: web
	@scripts/web-serve $(BUILD)/web $(PORT)

# What the browser tests drive Chromium with, from the lock file.
web-test-deps:
	@[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] || \
		npm ci --prefix tests/web --no-audit --no-fund --loglevel=error

bench: build web web-test-deps
	@bench/run_all.sh $(BUILD)

clean:
	@rm -rf $(BUILD) $(WEB_BUILD)
