#!/usr/bin/env bash
# Runs each benchmark beside its anchor on the same generated data and prints one table of ratios.
#
#   bench/compare.sh [N ...]          sizes (default: 10000 100000 1000000 cheques in each register)
#
# Every figure is the median of RUNS fresh processes (default 5; set RUNS=...), timed from
# outside as whole processes after one warm-up run that is not counted (the database file is then
# in the page cache for both the program and its anchor alike). Where both sides are whole
# processes they run in turn and the ratio is the median of the ratios of each pair. Anchors: the sqlite3 shell on the
# same database file, and LibreOffice converting the same rows to PDF where it is installed.
# Needs a build in ./build (or $VORLEN_BUILD_DIR) and the sqlite3 shell (Debian `sqlite3`).
# Generated program folders are kept in $VORLEN_BENCH_DATA (default /tmp/vorlen-bench) and reused.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${VORLEN_BUILD_DIR:-build}"
data="${VORLEN_BENCH_DATA:-/tmp/vorlen-bench}"
runs="${RUNS:-5}"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10000 100000 1000000)
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

for tool in bench_generate bench_start bench_record_commands bench_report; do
    [ -x "$build/bench/$tool" ] || { echo "missing $build/bench/$tool: build first (scripts/build.sh)" >&2; exit 2; }
done
command -v sqlite3 >/dev/null || { echo "the sqlite3 shell is missing (apt-get install sqlite3)" >&2; exit 2; }
soffice=$(command -v soffice || command -v libreoffice || true)

now_ns() { date +%s%N; }

# Median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) { print "nan"; exit }
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Wall milliseconds of a whole command, median of $runs runs after one warm-up.
time_ms() {
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
    for _ in $(seq "$runs"); do
        local t0 t1
        t0=$(now_ns)
        "$@" >/dev/null 2>&1
        t1=$(now_ns)
        echo $(( (t1 - t0) / 1000 ))
    done | median | awk '{ printf "%.1f", $1 / 1000 }'
}

# Two whole commands (shell words in one string each, output thrown away) run in turn, A B A B
# ..., $runs pairs after one warm-up of each: the ratio is taken pair by pair, so that a drift in
# the machine's speed moves both sides alike. Prints "<median A ms> <median B ms> <median A/B>".
time_pair() {
    local a=$1 b=$2
    bash -c "exec $a" >/dev/null 2>&1 || { echo "failed: $a" >&2; return 1; }
    bash -c "exec $b" >/dev/null 2>&1 || { echo "failed: $b" >&2; return 1; }
    local pairs
    pairs=$(for _ in $(seq "$runs"); do
        t0=$(now_ns)
        bash -c "exec $a" >/dev/null 2>&1
        t1=$(now_ns)
        bash -c "exec $b" >/dev/null 2>&1
        t2=$(now_ns)
        echo $(( (t1 - t0) / 1000 )) $(( (t2 - t1) / 1000 ))
    done)
    printf '%.1f %.1f %.2f\n' \
        "$(awk '{ print $1 / 1000 }' <<<"$pairs" | median)" \
        "$(awk '{ print $2 / 1000 }' <<<"$pairs" | median)" \
        "$(awk '{ print $1 / $2 }' <<<"$pairs" | median)"
}

# The median over $runs fresh processes of a figure the command prints as "<key> <value>".
printed_median() {
    local key=$1; shift
    for _ in $(seq "$runs"); do
        "$@" 2>/dev/null | awk -v k="$key" '$1 == k { print $2; exit }'
    done | median
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f×", a / b; else print "—" }'; }

rows=()
add_row() { rows+=("$(printf '| %s | %s | %s | %s | %s |' "$@")"); }

for n in "${sizes[@]}"; do
    folder="$data/$n"
    db="$folder/cekler.sqlite"
    if [ ! -f "$folder/.complete" ]; then
        rm -rf "$folder"
        mkdir -p "$folder"
        echo "generating $n + $n cheques in $folder ..." >&2
        "$build/bench/bench_generate" "$folder" "$n" >&2
        touch "$folder/.complete"
    fi
    label=$(awk -v n="$n" 'BEGIN { if (n >= 1000000) printf "%gM", n / 1e6; else printf "%gk", n / 1e3 }')
    echo "measuring $label ..." >&2

    # Start to the first painted grid, against the shell reading both tables.
    read -r ours anchor r < <(time_pair "'$build/bench/bench_start' '$folder'" \
        "sqlite3 '$db' 'select * from firma_cek; select * from museri_cek;'")
    add_row "start → first painted grid, $label + $label" "${ours} ms" "sqlite3 reading both tables ${anchor} ms" \
        "${r}×" "≤ 1.0×"

    # One filter keystroke to the repainted grid, against a prefix count in the shell.
    ours=$(printed_median keystroke_ms "$build/bench/bench_start" "$folder" --keystroke)
    anchor=$(time_ms sqlite3 "$db" "select count(*) from firma_cek where CEKI_ALAN like 'a%'")
    add_row "one filter keystroke → repainted grid, $label" "${ours} ms" "sqlite3 prefix count(*) ${anchor} ms" \
        "$(ratio "$ours" "$anchor")" "≤ 0.5×"

    # Saving a new cheque from the entry form to the grid on the new row, against one INSERT.
    ours=$(printed_median save_ms "$build/bench/bench_record_commands" "$folder" --save)
    copy="$data/insert-$n.sqlite"
    cp "$db" "$copy"
    anchor=$(time_ms sqlite3 "$copy" "insert into firma_cek (VADE_TARIHI, CEK_TUTARI, CEKI_ALAN, CEK_DURUMU) values ('2027-01-01', 1250.5, 'DENEME', 'ÖDENMEDİ')")
    rm -f "$copy"
    add_row "save a new cheque (F5 → grid on the new row), $label" "${ours} ms" "one sqlite3 INSERT ${anchor} ms" \
        "$(ratio "$ours" "$anchor")" "≤ 20 ms"

    # Resident memory with both registers read.
    kib=$(printed_median rss_kib "$build/bench/bench_start" "$folder" --memory)
    add_row "resident memory, $label + $label" "$(awk -v k="$kib" 'BEGIN { printf "%.0f MB", k / 1024 }')" "—" "—" \
        "$( [ "$n" -ge 1000000 ] && echo "≤ 500 MB" || echo "≤ 100 MB at 100k")"
done

# The all-records report of 10,000 cheques to PDF, against LibreOffice converting the same rows.
folder="$data/10000"
if [ -f "$folder/.complete" ]; then
    out="$data/report.pdf"
    if [ -n "$soffice" ]; then
        csv="$data/report.csv"
        sqlite3 -csv -header "$folder/cekler.sqlite" \
            "select VADE_TARIHI, CEK_TUTARI, PARATURU, CEK_DURUMU, CEK_NUMARASI, CEKI_ALAN from firma_cek" >"$csv"
        read -r ours anchor r < <(time_pair "'$build/bench/bench_report' '$folder' '$out'" \
            "'$soffice' --headless --convert-to pdf --outdir '$data' '$csv'")
        add_row "all-records report of 10,000 cheques → PDF" "${ours} ms" "LibreOffice CSV → PDF ${anchor} ms" \
            "${r}×" "≤ 0.2×"
    else
        ours=$(time_ms "$build/bench/bench_report" "$folder" "$out")
        add_row "all-records report of 10,000 cheques → PDF" "${ours} ms" "LibreOffice not installed" "—" "≤ 0.2×"
    fi
fi

echo
echo "| work | Vorlen | anchor | ratio | goal |"
echo "|---|---|---|---|---|"
printf '%s\n' "${rows[@]}"
echo
echo "medians of $runs fresh processes each, $(nproc) cores, $(date -u +%Y-%m-%d)"
