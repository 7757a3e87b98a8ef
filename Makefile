# The two commands of the README. Both set the machine up first.
BUILD ?= build
OUT ?= $(BUILD)/demo

.PHONY: run test setup

setup:
	@scripts/setup.sh $(BUILD)

# Plays the demo script headless and says where its outputs are.
run: setup
	@mkdir -p $(OUT)
	@rm -f $(OUT)/profile.ini
	$(BUILD)/bin/alveron --profile $(OUT)/profile.ini --script examples/demo.txt --output $(OUT)
	@echo "run: outputs are in $(OUT)/"

test: setup
	ctest --test-dir $(BUILD) --output-on-failure -j $$(nproc)
