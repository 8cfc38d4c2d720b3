# Two entry points for a fresh machine: `make run` plays the game, `make test` runs every test.
BUILD ?= build
TEST_BUILD ?= build-test
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build run test bench fuzz format clean

deps:
	./scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	ninja -C $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/firefighter $(ARGS)

# Tests run under AddressSanitizer and UndefinedBehaviorSanitizer.
test: deps
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFF_SANITIZE=ON -DFF_BUILD_BENCH=OFF
	ninja -C $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for program in $(BUILD)/bench/*; do echo "== $$program"; $$program; done

# Long fuzz runs under libFuzzer (clang); each harness prints its executions and findings.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DFF_FUZZ=ON -DFF_BUILD_BENCH=OFF
	ninja -C $(FUZZ_BUILD) -j $(JOBS) save_record_fuzzer data_file_fuzzer room_message_fuzzer
	@for corpus in save_record data_file room_message; do \
	  echo "== $$corpus"; mkdir -p $(FUZZ_BUILD)/fuzz/$$corpus; \
	  ./$(FUZZ_BUILD)/fuzz/$${corpus}_fuzzer -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/fuzz/$$corpus- $(FUZZ_BUILD)/fuzz/$$corpus fuzz/corpus/$$corpus 2>&1 \
	    | grep -E "stat::number_of_executed_units|ERROR|SUMMARY"; \
	  echo "findings: $$(ls $(FUZZ_BUILD)/fuzz/$$corpus-* 2>/dev/null | wc -l)"; \
	done

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
