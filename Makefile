# Thin wrapper around CMake. `make run` and `make test` do all the set-up a
# fresh Debian machine needs.
BUILD_DIR ?= build
JOBS ?= 2

.PHONY: deps configure build test run bench clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

test: build
	@scripts/run-tests $(BUILD_DIR)

run: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target ferrolo
	@mkdir -p "$${ONDREL_PDF_OUTPUT_DIR:-./out}"
	ONDREL_SKIP_GUI=1 \
	ONDREL_PRINTER_NAME="$${ONDREL_PRINTER_NAME:-as_pdf}" \
	ONDREL_PDF_OUTPUT_DIR="$${ONDREL_PDF_OUTPUT_DIR:-./out}" \
	  $(BUILD_DIR)/ferrolo

bench: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target ferrolo_bench
	@$(BUILD_DIR)/bench/ferrolo_bench

clean:
	rm -rf $(BUILD_DIR)
