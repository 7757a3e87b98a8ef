# The two commands of the README. Both set the machine up first.
BUILD ?= build
OUT ?= $(BUILD)/demo

.PHONY: run test setup

setup:
	@scripts/setup.sh $(BUILD)

# Plays the demo script headless and says where its outputs are.
run: setup
	@mkdir -p $(OUT)
	@rm -f $(OUT)/profile.ini $(OUT)/copy.gdt
	$(BUILD)/bin/make_tour_drawing $(OUT)/tour.gdt
	cd $(OUT) && $(abspath $(BUILD))/bin/alveron --profile profile.ini --script $(CURDIR)/examples/demo.txt
	@echo "run: outputs are in $(OUT)/: screenshots tour.png, tour-wgs84.png, drawn.png, palette.png, layers.png and property-*.png (the property sheet's pages), reports, drawing.json, copy.gdt"

test: setup
	ctest --test-dir $(BUILD) --output-on-failure -j $$(nproc)
