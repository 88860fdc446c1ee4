# Shared by the end-to-end runs of the final challenge (sourced after common.bash, not a test
# itself): which riddle a screenshot shows, and the answer that solves each.

# The answer in digits of riddle n, ${RIDDLE_ANSWERS[n]}.
RIDDLE_ANSWERS=(- 7 61 8 26 80 120 11 20 17 138138)

# Which riddle SHOT (default riddle.png) shows, by its first line as the mirror types it; 0 for
# none.
which_riddle() {
    check riddle "${1:-riddle.png}" || echo 0
}
