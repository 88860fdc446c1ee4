# Shared by the end-to-end runs of the figure and of firing (sourced after common.bash, not a test
# itself): game files in the current directory for a labyrinth of our own, played as the first.
#
# own_labyrinth "ROW COL CODES"...: all wall but the cells given, each argument putting the cell
# codes CODES into Grid row ROW from column COL on (rows and columns counted from 1, as the game
# does); an exit walled in at the last cell unless one is given; and the base CIENCIAS alone,
# since the game binds the first base it finds. Random prisoners stand only on floor cells off
# the seam lines (Grid rows 13 and 25, columns 31 and 61), so a labyrinth whose floor lies on the
# seams alone has none, and one with a single such floor cell has one prisoner there.
own_labyrinth() {
    rm -f ./*.pgs ./*.AUT ./*.PGS ./*.aut
    mkdir -p assets/labyrinths assets/questions
    cp -r "$SOURCE/assets/sprites" assets/
    cp "$SOURCE/assets/questions/CIENCIAS.txt" assets/questions/
    python3 -B - "$@" >assets/labyrinths/lab01.txt <<'PY'
import sys
grid = [["1"] * 90 for _ in range(36)]
for arg in sys.argv[1:]:
    row, col, codes = arg.split()
    for i, code in enumerate(codes):
        grid[int(row) - 1][int(col) - 1 + i] = code
if not any("3" in line for line in grid):
    grid[35][89] = "3"
print("\n".join("".join(line) for line in grid))
PY
    "$BUILD/zbuild" assets . >zbuild.out 2>&1 || fail "the data builder refused our labyrinth: $(cat zbuild.out)"
}

# The screen's top-left pixel of the sector cell (row, col): the play field starts at (1, 1).
cell_x() { echo $((1 + 10 * ($1 - 1))); }
cell_y() { echo $((1 + 15 * ($1 - 1))); }
