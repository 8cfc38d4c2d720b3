# Two entry points for a fresh machine: `make run` plays the game, `make test` runs every test.
BUILD ?= build
TEST_BUILD ?= build-test
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build run test bench fuzz format format-check clean

deps:
	./scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	ninja -C $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/firefighter $(ARGS)

# Tests run under AddressSanitizer and UndefinedBehaviorSanitizer, with warnings as errors.
test: deps
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFF_SANITIZE=ON -DFF_BUILD_BENCH=OFF -DFF_WERROR=ON
	ninja -C $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for program in $(BUILD)/bench/*; do echo "== $$program"; $$program; done

# Long fuzz runs under libFuzzer (clang); each harness prints its executions and findings, keeps its
# whole log next to its inputs, and the target fails when any harness found something this run.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
FUZZ_HARNESSES := save_record data_file room_message
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DFF_FUZZ=ON -DFF_BUILD_BENCH=OFF
	ninja -C $(FUZZ_BUILD) -j $(JOBS) $(addsuffix _fuzzer,$(FUZZ_HARNESSES))
	@total=0; for corpus in $(FUZZ_HARNESSES); do \
	  echo "== $$corpus"; work=$(FUZZ_BUILD)/fuzz; mkdir -p $$work/$$corpus; touch $$work/$$corpus.start; \
	  ./$$work/$${corpus}_fuzzer -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=$$work/$$corpus- $$work/$$corpus fuzz/corpus/$$corpus >$$work/$$corpus.log 2>&1; \
	  grep -E "stat::number_of_executed_units|ERROR|SUMMARY|Test unit written" $$work/$$corpus.log; \
	  found=$$(find $$work -maxdepth 1 -name "$$corpus-*" -newer $$work/$$corpus.start | wc -l); \
	  echo "findings: $$found (log: $$work/$$corpus.log)"; total=$$((total + found)); \
	done; test $$total -eq 0

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

# Fails naming every tracked source that `make format` would change.
format-check: deps
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(FUZZ_BUILD)
