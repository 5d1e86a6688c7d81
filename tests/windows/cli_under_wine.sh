#!/usr/bin/env bash
# norvessa-compute.exe under Wine, driven from the Linux side: the example's
# stations (values of the computation's worked example), Chinese names, bytes
# on standard input and output, a failed output, report targets that are
# refused, and reports read back with pdftotext here.
#   cli_under_wine.sh <norvessa-compute.exe> <wine-run.sh> <examples folder>
set -u
compute=$1 run=$2 examples=$3
command -v pdftotext >/dev/null || { echo "SKIP: pdftotext (poppler-utils) is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() { # check <what> <command...>: the command must succeed
    local what=$1; shift
    if "$@"; then echo "PASS   : $what"; else echo "FAIL!  : $what"; failures=$((failures + 1)); fi
}
winpath() { local p=${1//\//\\}; printf 'Z:%s' "$p"; }
compute() { "$run" "$compute" "$@"; }

# The stations of the worked example: tvd, north, east, displacement and
# closure azimuth of each station after the first, to two decimals.
expected_rows() {
    cat <<'ROWS'
299.97,3.80,-0.98,3.93,345.56
399.82,5.78,-5.12,7.73,318.47
796.13,-37.37,-8.35,38.29,192.60
1281.93,-69.25,102.84,123.99,123.95
ROWS
}
rows_of() { # the same five columns of a station table
    awk -F, 'NR > 2 { print $11 "," $7 "," $6 "," $8 "," $9 }' "$1"
}

cp "$examples/well.txt" "$work/井 1.txt"
compute "$(winpath "$work/井 1.txt")" >"$work/table.csv" 2>"$work/err"
check "a Chinese file name computes the example" diff <(expected_rows) <(rows_of "$work/table.csv")
check "no line-end translation on standard output" test "$(grep -c $'\r' "$work/table.csv")" -eq 0
compute - <"$examples/well.txt" >"$work/stdin.csv" 2>"$work/err"
check "the well file on standard input gives the same table" cmp -s "$work/table.csv" "$work/stdin.csv"

compute "$(winpath "$examples/well.txt")" >/dev/full 2>"$work/err"
status=$?
check "a full standard output exits 2" test "$status" -eq 2
check "and says so" grep -q "cannot write standard output: No space left on device" "$work/err"

pdf="$work/报告 1.pdf"
compute --report table --pdf "$(winpath "$pdf")" "$(winpath "$examples/well.txt")" 2>"$work/err"
status=$?
check "--report table writes the PDF" test "$status" -eq 0 -a -s "$pdf"
pdftotext -layout "$pdf" "$work/report.txt" 2>/dev/null
check "the report has its Chinese title" grep -q "井 身 轨 迹 数 据 表" "$work/report.txt"
check "the report has the last station's depth" grep -q "1281.93" "$work/report.txt"
compute --report section --pdf "$(winpath "$work/section.pdf")" "$(winpath "$examples/well.txt")" 2>"$work/err"
check "--report section writes the PDF" test -s "$work/section.pdf"

# A well file with facts: a tie-on and a magnetic survey corrected by a
# declination of 10, so 80 typed is due east (hand-worked: E 300 and 400,
# displacement 316.23 and 412.31); the report computes the same.
printf '"W1","2027-01-05","Z"\r\n"facts","tie-on=1000,90,80,900,100,200","azimuth-ref=magnetic","declination=10","convergence=0","to-north=true","unit=m","elevation="\r\n1100,90,80\r\n1200,90,80\r\n' >"$work/facts.txt"
compute --well --columns all "$(winpath "$work/facts.txt")" >"$work/facts.csv" 2>"$work/err"
check "a well file's facts are computed with" diff <(printf '300.00,100.00,316.23,90.00\n400.00,100.00,412.31,90.00\n') \
    <(awk -F, 'NR > 1 { print $6 "," $7 "," $8 "," $13 }' "$work/facts.csv")
compute --report table --pdf "$(winpath "$work/facts.pdf")" --well "$(winpath "$work/facts.txt")" 2>"$work/err"
pdftotext -layout "$work/facts.pdf" "$work/facts-report.txt" 2>/dev/null
check "the report of the facts has the corrected positions" grep -q "412.31" "$work/facts-report.txt"

printf 'old' >"$work/readonly.pdf"
chmod 0444 "$work/readonly.pdf"
mkdir "$work/folder"
while IFS='|' read -r what target words; do
    compute --report table --pdf "$target" "$(winpath "$examples/well.txt")" 2>"$work/err"
    status=$?
    check "$what is refused with exit 2" test "$status" -eq 2
    check "$what: \"$words\"" grep -q "$words" "$work/err"
done <<TARGETS
a folder|$(winpath "$work/folder")|not a regular file
the device NUL|NUL|not a regular file
a read-only file|$(winpath "$work/readonly.pdf")|the file is read-only
the input itself|$(winpath "$examples/well.txt")|is the input file
TARGETS
check "the read-only file is unchanged" test "$(cat "$work/readonly.pdf")" = old

# Without a Chinese font the writer refuses rather than write a PDF of
# empty pages.
mkdir "$work/no-fonts"
QT_QPA_FONTDIR=$(winpath "$work/no-fonts") compute --report table --pdf "$(winpath "$work/empty.pdf")" \
    "$(winpath "$examples/well.txt")" 2>"$work/err"
status=$?
check "no Chinese font: exit 2" test "$status" -eq 2
check "no Chinese font: says so" grep -q "no Chinese font" "$work/err"
check "no Chinese font: no PDF" test ! -e "$work/empty.pdf"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
