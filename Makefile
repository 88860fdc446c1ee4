# The two commands of the README: `make run` plays the game with the bundled data, `make test`
# builds everything and runs the whole suite.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps configure build data run test bench clean

all: build

deps:
	@scripts/deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

data: build
	@$(BUILD)/zbuild assets $(BUILD)/game

run: data
	@cd $(BUILD)/game && ../zantiro $(ARGS)

test: data
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: data
	@bench/run_all.sh $(BUILD)

clean:
	@rm -rf $(BUILD)
