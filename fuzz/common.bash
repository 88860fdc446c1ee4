# Shared by the fuzzing scripts: the targets of a build, the sanitizers' settings and the game
# folders that stopped targets leave behind. Sourced.
#   fuzz_setup BUILD [TARGET ...]   sets `targets` (those named, or every fuzz_* the build has) and
#                                  the sanitizers' options; ends the script when there is none.
#   fuzz_remove_left_folders       takes away the game folders of fuzz targets (zantiro_fuzz_PID_*,
#                                  in /dev/shm or the temporary folder) that were stopped before
#                                  their end, as a killed worker is: ours, of processes that no
#                                  longer run. A target does the same as it starts.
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

fuzz_remove_left_folders() {
    local d pid
    for d in /dev/shm/zantiro_fuzz_* "${TMPDIR:-/tmp}"/zantiro_fuzz_*; do
        [ -d "$d" ] && [ ! -L "$d" ] && [ -O "$d" ] || continue
        pid=${d##*/zantiro_fuzz_}
        pid=${pid%%_*}
        [[ $pid =~ ^[0-9]{1,9}$ ]] || continue
        kill -0 "$pid" 2>/dev/null && continue
        rm -rf -- "$d"
    done
}
