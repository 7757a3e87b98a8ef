# The two commands of the README. Both set the machine up first: run and
# demo build only what they run, test builds every tree.
BUILD ?= build
OUT ?= $(BUILD)/demo

.PHONY: run demo test setup setup-run

setup:
	@scripts/setup.sh $(BUILD)

setup-run:
	@scripts/setup.sh $(BUILD) run

# With a display, opens alveron's window on the tour drawing: the plug-in
# opens its profile's DataFile when it loads. Without one, plays the demo
# script headless and says where its outputs are.
run: setup-run
	@mkdir -p $(OUT)
	@rm -f $(OUT)/profile.ini $(OUT)/copy.gdt
	$(BUILD)/bin/make_tour_drawing $(OUT)/tour.gdt
	@if [ -n "$$DISPLAY" ] && xdotool getdisplaygeometry >/dev/null 2>&1; then \
	  printf '[Draw]\nDataFile=%s\n' "$(abspath $(OUT))/tour.gdt" > $(OUT)/desktop.ini; \
	  echo "run: opening the tour drawing in alveron's window on $$DISPLAY"; \
	  cd $(OUT) && $(abspath $(BUILD))/bin/alveron --profile desktop.ini; \
	else \
	  echo "run: no display (DISPLAY unset or not usable): playing the demo headless"; \
	  $(MAKE) --no-print-directory demo; \
	fi

# The demo script, headless.
demo: setup-run
	@mkdir -p $(OUT)
	@rm -f $(OUT)/profile.ini $(OUT)/copy.gdt
	$(BUILD)/bin/make_tour_drawing $(OUT)/tour.gdt
	cd $(OUT) && $(abspath $(BUILD))/bin/alveron --profile profile.ini --script $(CURDIR)/examples/demo.txt
	@echo "run: outputs are in $(OUT)/: screenshots tour.png, tour-wgs84.png, drawn.png, palette.png, layers.png, property-*.png (the property sheet's pages) and view3d.png, reports, drawing.json, copy.gdt"

# VELMORA_STRICT_CHECKS turns the builds' self-checks (the undo history's
# against the live drawing) from a repair into a stop, so that they fail a test.
# The fuzz summary is printed whatever ctest found; make's status is ctest's
# (or the summary's absence when ctest passed).
test: setup
	@rm -rf $(BUILD)/fuzz/runs
	@echo "VELMORA_STRICT_CHECKS=1 ctest --test-dir $(BUILD) --output-on-failure -j $$(nproc)"; \
	status=0; \
	VELMORA_STRICT_CHECKS=1 ctest --test-dir $(BUILD) --output-on-failure -j $$(nproc) || status=$$?; \
	cat $(BUILD)/fuzz/runs/*.txt || { [ $$status -ne 0 ] || status=1; }; \
	exit $$status

# The benchmarks, built in Release in their own tree and run one after the
# other (the figures in the README come from this).
RELEASE ?= $(BUILD)/release
.PHONY: bench
bench: setup
	@if [ ! -f $(RELEASE)/build.ninja ]; then cmake -S . -B $(RELEASE) -G Ninja -DCMAKE_BUILD_TYPE=Release; fi
	cmake --build $(RELEASE)
	@for b in $(RELEASE)/bin/bench_*; do echo "== $$(basename $$b)"; $$b --benchmark_min_time=0.2 || exit 1; done
