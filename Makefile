# The two commands of the README. Everything else is CMake's business.
BUILD ?= build
RUNDIR ?= $(BUILD)/run
# Extra CMake settings, e.g. -DKX_WERROR=ON. Settings that differ from
# those the build directory was configured with take effect on the next
# make: the directory is configured afresh (its cache, not its objects).
CMAKE_ARGS ?=

.PHONY: all packages build run serve test bench install clean check-deep golden FORCE

all: build

# What a fresh Debian machine lacks is installed first (only if missing).
packages:
	@tools/ensure-packages.sh

# The settings of the last configure, rewritten only when they change.
$(BUILD)/cmake-args: FORCE
	@mkdir -p $(BUILD)
	@echo '$(CMAKE_ARGS)' | cmp -s - $@ || echo '$(CMAKE_ARGS)' > $@

$(BUILD)/build.ninja: $(BUILD)/cmake-args | packages
	rm -f $(BUILD)/CMakeCache.txt
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)
	@touch $@

build: packages $(BUILD)/build.ninja
	cmake --build $(BUILD)

# Starts kalderox in a working directory of its own that holds Tol.Dat and
# the load-capacity module as Trag.Chn (a link to kalderox-trag), and after
# a first calculation Geo.Dat, Trag.Dat and the printouts. Exit code 1
# is how kalderox ends (the break key, or its report of a failure, which
# stands on the screen): make adds no error line of its own for it.
run: build
	mkdir -p $(RUNDIR)
	cp -f $(BUILD)/Tol.Dat $(RUNDIR)/Tol.Dat
	ln -sfn $(abspath $(BUILD))/kalderox-trag $(RUNDIR)/Trag.Chn
	@cd $(RUNDIR) && $(abspath $(BUILD))/kalderox || [ $$? -eq 1 ]

# The page of the pair on http://127.0.0.1:8073/ (docs/serve.md); PORT
# and LISTEN pass --port and --listen.
PORT ?= 8073
serve: build
	$(BUILD)/kalderox-cli serve --port $(PORT) $(if $(LISTEN),--listen $(LISTEN))

test: build
	cd $(BUILD) && ctest --output-on-failure -j4

# The deeper checks of CI, each in a build directory of its own
# (tools/check-deep.sh): the suite under ASan + UBSan and under
# _GLIBCXX_ASSERTIONS, and a fuzz smoke of every target in fuzz/.
check-deep: packages
	tools/check-deep.sh

# Writes the golden outputs of tests/golden/ anew from the current build:
# for a change of an output on purpose, in a commit of its own.
golden: build
	tests/golden/check.sh $(BUILD) . --update

bench: build
	$(BUILD)/bench/kx_bench

# The four programs to $(PREFIX)/bin, the table to $(PREFIX)/share/kalderox,
# their manual pages to $(PREFIX)/share/man/man1, README and docs/ to
# $(PREFIX)/share/doc/kalderox.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD)
