#!/usr/bin/env bash
# A real print from the Windows program under Wine: the preview's "打印" sends
# the data table to the default printer, which is the CUPS fixture's cups-pdf
# queue "PDF" as Wine sees it through libcups; the printed PDF is read back
# here. The test runs in a copy of the tests' Wine prefix, so that the printer
# Wine records does not become the default printer of the other tests.
#   print_under_wine.sh <tst_print_windows.exe> <wine-run.sh> <cups-fixture.sh> <prefix> <state dir>
set -u
program=$1 run=$2 fixture=$3 prefix=$4 dir=$5
skip() { echo "SKIP   : $*"; exit 77; }
for tool in pdfinfo pdftoppm python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -f "$prefix/system.reg" ] || { echo "FAIL!  : no Wine prefix at $prefix"; exit 1; }

mkdir -p "$dir"
# The server's filters run as the user lp, which must reach the spool: the
# fixture lives in /tmp, not in a build folder that may sit below a private one.
cups=$(mktemp -d /tmp/norvessa-wine-cups.XXXXXX)
chmod 0755 "$cups"
copy=$dir/wine-prefix
cleanup() {
    WINEPREFIX=$copy wineserver -k 2>/dev/null || true
    rm -rf "$copy"
    bash "$fixture" stop "$cups" >/dev/null 2>&1 || true
    rm -rf "$cups"
}
trap cleanup EXIT
bash "$fixture" start "$cups" >/dev/null || { echo "FAIL!  : the CUPS fixture did not start"; exit 1; }
status=$(cat "$cups/status")
[ "$status" = ready ] || skip "no CUPS server for printing (${status#skip: })"

rm -rf "$copy"
cp -a "$prefix" "$copy"
rm -f "$copy"/.norvessa-settings.lock
# printed <job> <rows,...>: the PDF of the job whose title starts with <job>
# has one page per number, with that many table rows.
printed() {
local well=$1 expected=$2

# cups-pdf names the file after the job title, which starts with the well
# number; it may still be writing it when the program has ended.
local pdf=
for _ in $(seq 1 450); do
    pdf=$(find "$cups/out" -maxdepth 1 -name "$well*.pdf" -print -quit 2>/dev/null)
    [ -n "$pdf" ] && pdfinfo "$pdf" >/dev/null 2>&1 && break
    pdf=
    sleep 0.2
done
[ -n "$pdf" ] || { echo "FAIL!  : no PDF of the job $well came out of the printer"; exit 1; }
cp "$pdf" "$dir/printed-$well.pdf"

# A4 pages. Wine's PostScript driver draws the glyphs as outlines, so the
# pages are read as pictures (144 dpi): the thirteen vertical rules of the
# table, and between the first two the text lines of the 序号 column, the two
# of its heading then one a row (40 rows on a full page, 5 on the last), 0.4
# cm apart (the table at its printed size, whatever the preview's scale).
rm -f "$dir"/page-*.pgm
pdftoppm -r 144 -gray "$pdf" "$dir/page" || { echo "FAIL!  : pdftoppm cannot read $pdf"; exit 1; }
python3 - "$dir" "$expected" <<'PY'
import glob, sys

DPI = 144

def read_pgm(path):
    data = open(path, "rb").read()
    magic, width, height, _, pixels = data.split(maxsplit=4)
    width, height = int(width), int(height)
    return width, height, pixels[-width * height:]

def runs(flags):
    """[first, last] of each run of true values."""
    found = []
    for i, on in enumerate(flags):
        if on:
            if found and i == found[-1][1] + 1:
                found[-1][1] = i
            else:
                found.append([i, i])
    return found

problems = []
want = [int(rows) for rows in sys.argv[2].split(",")]
pages = sorted(glob.glob(sys.argv[1] + "/page-*.pgm"))
if len(pages) != len(want):
    problems.append(f"{len(pages)} pages, not {len(want)}")
for n, path in enumerate(pages, 1):
    width, height, px = read_pgm(path)
    if abs(width / DPI * 72 - 595) >= 2 or abs(height / DPI * 72 - 842) >= 2:
        problems.append(f"page {n} is not A4")
        continue
    dark = [[px[y * width + x] < 128 for x in range(width)] for y in range(height)]
    ink = [sum(dark[y][x] for y in range(height)) for x in range(width)]
    rules = runs([c >= 0.8 * max(ink) for c in ink])
    if len(rules) != 13:
        problems.append(f"page {n} has {len(rules)} vertical rules, not 13")
        continue
    left, right = rules[0][1] + 2, rules[1][0] - 2
    span = [y for y in range(height) if dark[y][rules[0][0]]]
    lines = [r for r in runs([any(dark[y][left:right]) for y in range(span[0], span[-1] + 1)])
             if r[1] - r[0] >= 6]
    rows = lines[2:]
    expected = want[n - 1] if n <= len(want) else 0
    if len(rows) != expected:
        problems.append(f"page {n} has {len(rows)} rows, not {expected}")
    elif expected == 40:
        pitch = ((rows[-1][0] + rows[-1][1]) - (rows[0][0] + rows[0][1])) / 2 / 39
        if abs(pitch - 0.4 / 2.54 * DPI) >= 0.1:
            problems.append(f"rows {pitch / DPI * 2.54:.3f} cm apart, not 0.4 cm")
for p in problems:
    print("FAIL!  : " + p)
sys.exit(1 if problems else 0)
PY
[ $? -eq 0 ] || exit 1
}
well=NVWINE$(date +%s%N)
CUPS_SERVER=$cups/cups.sock NORVESSA_WINEPREFIX=$copy NORVESSA_PRINT_WELL_NO=$well \
    "$run" "$program" || { echo "FAIL!  : the print test failed under Wine"; exit 1; }
printed "$well" 40,5
echo "PASS   : the data table printed from the preview under Wine: 2 A4 pages, 40 + 5 rows 0.4 cm apart"
# Page 2 alone, chosen in the print dialog: the spooler gets that page only.
page2=NVWINEPAGE2$(date +%s%N)
CUPS_SERVER=$cups/cups.sock NORVESSA_WINEPREFIX=$copy NORVESSA_PRINT_WELL_NO=$page2 NORVESSA_PRINT_PAGES=2-2 \
    "$run" "$program" -silent printsTheTableOnTheDefaultPrinter ||
    { echo "FAIL!  : the print of page 2 failed under Wine"; exit 1; }
printed "$page2" 5
echo "PASS   : page 2 of the data table alone, as chosen in the print dialog: 1 A4 page of 5 rows"

# A queue that refuses jobs: the preview says "打印失败" and nothing comes out.
bash "$fixture" reject "$cups" "不接受作业" >/dev/null
# Every job the server has had, finished or not: a refused job never enters.
jobs_held() { CUPS_SERVER=$cups/cups.sock lpstat -W all -o 2>/dev/null | wc -l; }
jobs_before=$(jobs_held)
refused=NVWINEREFUSED$(date +%s%N)
CUPS_SERVER=$cups/cups.sock NORVESSA_WINEPREFIX=$copy NORVESSA_PRINT_WELL_NO=$refused NORVESSA_PRINT_REFUSED=1 \
    "$run" "$program" -silent printsTheTableOnTheDefaultPrinter ||
    { echo "FAIL!  : the refused print was not reported as failed"; exit 1; }
# The program has ended, having said the print failed; a job the server
# took would be in its list now, whether cups-pdf has written it yet or not.
if [ "$(jobs_held)" != "$jobs_before" ] || find "$cups/out" -maxdepth 1 -name "$refused*" | grep -q .; then
    echo "FAIL!  : the refusing queue printed the job"
    exit 1
fi
echo "PASS   : a queue that refuses jobs: \"打印失败：打印机 PDF：打印作业未能送出\", nothing printed"
