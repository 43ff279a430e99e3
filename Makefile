# Thin front over CMake: `make run` and `make test` work on a fresh machine.
BUILD ?= build
ASAN_BUILD ?= build-asan
PACKAGE_BUILD ?= build-deb
FUZZ_BUILD ?= build-fuzz
# Seconds per fuzz target for `make fuzz`; FUZZ_TARGETS limits it to some (names without fuzz_).
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test build deps asan fuzz package clean-install format clean soak

deps:
	@bash scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/app/hexmosaic $(ARGS)

# The plain build with g++, then the same tests under ASan + UBSan built with clang.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE bench
	$(MAKE) --no-print-directory asan

asan: deps
	CXX=clang++ cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DHEX_SANITIZE=ON -DHEX_BENCHMARKS=OFF >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS) -LE 'bench|slow'

# The whole game played through from an empty save, with 500 SIGKILLs and restarts; the
# report and its chart land in docs/. `make test` runs a slice of it (Soak_Slice).
SOAK_ARGS ?= --levels 4470 --kills 500 --seed 26
soak: build
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $(BUILD)/tests/soak/hex_soak --out $(BUILD)/soak \
		$(SOAK_ARGS) --report docs/soak-report.md --chart docs/soak-chart.png

# Each fuzz target under libFuzzer for FUZZ_SECONDS; findings land in $(FUZZ_BUILD)/findings.
fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHEX_FUZZ=ON -DHEX_BENCHMARKS=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The Debian package hexmosaic_VERSION_ARCH.deb in $(PACKAGE_BUILD), built with Debian's flags.
package: deps
	JOBS=$(JOBS) bash scripts/package $(PACKAGE_BUILD)

# That package installed, run and purged in a fresh Debian root (as root, with the Debian mirror);
# its first picture is compared with the tree build's where there is one.
clean-install: package
	bash tests/e2e/clean-install-test.sh $(PACKAGE_BUILD)/hexmosaic_*.deb $(wildcard $(BUILD)/src/app/hexmosaic)

format:
	find src tests tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD)
