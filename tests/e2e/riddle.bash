# Shared by the end-to-end runs of the final challenge (sourced after common.bash, not a test
# itself): which riddle a screenshot shows, and the answer that solves each.

# The answer in digits of riddle n, ${RIDDLE_ANSWERS[n]}.
RIDDLE_ANSWERS=(- 7 61 8 26 80 120 11 20 17 138138)

# Which riddle SHOT (default riddle.png) shows, by its first line typed at (100, 28) in the small
# font at size 3, a pixel after each character and 6 pixels for a blank; 0 for none.
which_riddle() {
    python3 -B - "$SOURCE" "${1:-riddle.png}" <<'PY'
import re, sys
sys.path.insert(0, sys.argv[1] + "/tests/e2e")
from screen_check import read_png, PALETTE
art = open(sys.argv[1] + "/src/platform/font_small3.inc", encoding="utf-8").read()
glyphs = {}
for m in re.finditer(r"\bG\((0x[0-9A-Fa-f]+),\s*((?:\"[.#]*\"\s*,?\s*)+)\)", art):
    glyphs[int(m.group(1), 16)] = re.findall(r"\"([.#]*)\"", m.group(2))
first = ["CADA UNO DE  LOS 3 DIBU-", "OBSERVE  EL  SIGUIENTE", "EN  LA  SIGUIENTE SUMA,",
         "SE  LANZAN  6 FLECHAS AL", "SE SABE QUE EL PESO DE  ", "CARLOS TIENE UN  CIERTO ",
         "LA  GRAFICA MUESTRA UN  ", "EL 6USI6U Y EL TRUCUTRU ", "EN UNA CESTA HAY MAS DE ",
         "EL TELEFONO DE LA CASA  "]
px = read_png(sys.argv[2])
def typed(text, x=100, y=28):
    for ch in text.encode("cp437"):
        rows = glyphs[ch]
        for gy, row in enumerate(rows):
            for gx in range(len(row) + 1):
                ink = gx < len(row) and row[gx] == "#"
                if (px[y + gy][x + gx] == PALETTE[1]) != ink:
                    return False
        x += 6 if ch == 32 else len(rows[0]) + 2  # the glyph, the pen's pixel, the spacing
    return True
print(next((n + 1 for n, line in enumerate(first) if typed(line)), 0))
PY
}
