# Shared by the fuzzing scripts: the targets of a build and the sanitizers' settings. Sourced.
#   fuzz_setup BUILD [TARGET ...]   sets `targets` (those named, or every fuzz_* the build has) and
#                                  the sanitizers' options; ends the script when there is none.
fuzz_setup() {
    local build=$1 t
    shift
    targets=("$@")
    if [ ${#targets[@]} -eq 0 ]; then
        for t in "$build"/fuzz/fuzz_*; do [ -x "$t" ] && targets+=("$(basename "$t" | sed 's/^fuzz_//')"); done
    fi
    [ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/fuzz (make sanitized builds them)" >&2; exit 1; }
    export LSAN_OPTIONS="suppressions=$source_dir/tests/lsan_suppressions.txt"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
}
