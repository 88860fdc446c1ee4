# The two commands of the README: `make run` plays the game with the bundled data, `make test`
# builds everything and runs the whole suite.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build data run check test bench deb install clean sanitized sanitized-test fuzz fuzz-campaign web web-run web-test-deps server-run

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

# The edit-and-test loop: the build, the unit suite (twice, once shuffled), the include check and
# the labyrinth checker; no end-to-end runs, no browser, no sanitizers. `make test` stays the whole
# contract.
check: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -E '^(e2e|web|sdl)[.]|^monkey$$|^server[.]class_page$$'

# The suite runs twice: on the build above, then on a build with AddressSanitizer and
# UndefinedBehaviorSanitizer (clang), where the fuzz targets fuzz each reader for a few seconds.
test: build web web-test-deps
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitized-test

SAN_BUILD ?= build-san
sanitized: deps
	@CC=clang CXX=clang++ cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZT_SANITIZE=ON -DZT_FUZZ=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)

sanitized-test: sanitized
	@cd $(SAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS (default 180) each, FUZZ_JOBS (default up to 6) at a time,
# from its corpus; prints the executions, crashes and hangs of each.
FUZZ_SECONDS ?= 180
FUZZ_JOBS ?= $(shell n=$$(nproc 2>/dev/null || echo 2); [ $$n -gt 6 ] && n=6; echo $$n)
fuzz: sanitized
	@fuzz/run_all.sh $(SAN_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The long run: every fuzz target in turn, FUZZ_WORKERS processes on it, until it has run
# FUZZ_EXECS inputs.
FUZZ_EXECS ?= 10000000
FUZZ_WORKERS ?= $(shell n=$$(nproc 2>/dev/null || echo 2); [ $$n -gt 1 ] && n=$$((n - 1)); echo $$n)
fuzz-campaign: sanitized
	@fuzz/campaign.sh $(SAN_BUILD) $(FUZZ_EXECS) $(FUZZ_WORKERS)

# The browser edition in $(BUILD)/web/, compiled by Emscripten in $(WEB_BUILD); `make web-run`
# serves it on 127.0.0.1 (PORT=8000).
WEB_BUILD ?= build-web
PORT ?= 8000
web: data
	@scripts/web-build $(BUILD) $(WEB_BUILD) $(JOBS)

web-run: web
	@scripts/web-serve $(BUILD)/web $(PORT)

# The class server with the built page on 127.0.0.1:8080 (SERVER_PORT=...), its data in
# $(BUILD)/servidor/; the first start prints the teacher's sign-up link.
SERVER_PORT ?= 8080
server-run: build web
	@$(BUILD)/zantiro-servidor --web $(BUILD)/web --datos $(BUILD)/servidor --escuchar 127.0.0.1:$(SERVER_PORT)

# What the browser tests drive Chromium with, from the lock file.
web-test-deps:
	@[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] || \
		npm ci --prefix tests/web --no-audit --no-fund --loglevel=error

bench: build web web-test-deps
	@bench/run_all.sh $(BUILD)

# Installs the game, its files, the desktop entry, the icon, the AppStream metadata and the manual
# pages under PREFIX (DESTDIR=... in front for a package's staging folder).
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	@rm -rf $(BUILD) $(SAN_BUILD) $(WEB_BUILD)

# A Debian package of the game, zpreguntas and the class server (its systemd unit installed
# disabled), built with debhelper into the folder above the sources, then checked by lintian.
deb: deps
	@command -v dpkg-buildpackage >/dev/null && command -v dh >/dev/null && command -v lintian >/dev/null || \
		{ echo "make deb needs: apt-get install debhelper dpkg-dev lintian" >&2; exit 1; }
	@mkdir -p $(BUILD) && dpkg-buildpackage -us -uc -b -j$(JOBS) >$(BUILD)/deb.log 2>&1 || { tail -30 $(BUILD)/deb.log; exit 1; }
	@lintian --fail-on error ../zantiro_*.changes
