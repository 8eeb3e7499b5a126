#!/usr/bin/env bash
# Crash safety of cheque saves and settings writes.
#
# Runs the program's own code (crash_driver: real start-up, the company entry form, IniFile and
# the grid layout save) under strace, once without harm and then once per chosen point with a
# SIGKILL injected at one system call of a save or write: the first, middle and last occurrence
# of each call the save makes (pwrite64, fdatasync, unlink of the journal, write, rename …).
# After each kill it starts the program again on what was left, and checks:
#   - the program starts and reads the register (a hot journal is rolled back, not refused);
#   - PRAGMA integrity_check says ok;
#   - every cheque whose save was confirmed before the kill is there, and every row that is
#     there is a whole cheque (equal, column for column, to the row an unharmed run stored);
#   - after a killed cheque save, the program saves the next cheque;
#   - Ayarlar.ini and GridAyarlari.ini are byte for byte what they were before the write that
#     was cut off or what they are after it: never empty, never cut, never a mixture.
# Prints a table of the points tried and what each left; exits 0 when every point held, 1 when
# one did not, 77 (skip) when strace cannot stop the program here.
#
#   crash_safety.sh <crash_driver>        VORLEN_CRASH_KEEP=1 keeps the work folder

set -uo pipefail

driver=${1:?usage: crash_safety.sh <crash_driver>}
driver=$(realpath "$driver")
export QT_QPA_PLATFORM=offscreen
export LC_ALL=C.UTF-8

# System calls a save or a settings write may make; each one the unharmed run shows inside a
# save becomes a kill point. Both the present settings writer and one that writes, syncs and
# renames a temporary file are covered. A pattern, so that a call this machine lacks is no error.
syscalls='/^(openat|write|pwrite64|fsync|fdatasync|close|rename|renameat|renameat2|linkat|unlink|unlinkat|ftruncate)$'

skip() { echo "SKIP: $*"; exit 77; }

command -v strace >/dev/null 2>&1 || skip "strace is not installed (scripts/deps.sh installs it)."
command -v sqlite3 >/dev/null 2>&1 || { echo "FAIL: the sqlite3 shell is not installed (scripts/deps.sh)."; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vorlen-crash.XXXXXX")
if [ "${VORLEN_CRASH_KEEP:-0}" = 1 ]; then
  echo "work folder: $work"
else
  trap 'rm -rf "$work"' EXIT
fi

# Can strace stop a program here and kill it at a system call? (Containers often forbid ptrace.)
probe=$( (strace -f -qq -o "$work/probe.trace" -e trace=write -e inject=write:signal=KILL:when=1 \
  /bin/sh -c 'echo probe' >/dev/null 2>"$work/probe.err"; echo $?) 2>/dev/null)
if [ "$probe" -ne 137 ]; then
  skip "strace cannot inject a SIGKILL here (exit $probe): $(head -c 300 "$work/probe.err")"
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# ---- trace reading ------------------------------------------------------------------------------

# Shared awk: the main thread's system calls, counted per name the way strace counts them for
# injection, and a short description of the files of the program folder a call touches.
awk_common='
function describe(line, folder,    out, rest, p, c, base, stop, cut) {
  # Only the arguments: a returned descriptor names the file again, and a killed call has none.
  cut = 0; rest = line
  while ((p = index(rest, ") = ")) > 0) { cut += p; rest = substr(rest, p + 1) }
  rest = cut > 0 ? substr(line, 1, cut) : line
  out = ""
  while ((p = index(rest, folder)) > 0) {
    c = substr(rest, p + length(folder), 1)
    rest = substr(rest, p + length(folder))
    if (c == "/") {
      rest = substr(rest, 2); base = ""
      while (rest != "" && (stop = substr(rest, 1, 1)) != ">" && stop != "\"") {
        base = base stop; rest = substr(rest, 2)
      }
      if (base ~ /^#[0-9]+$/) base = "<tmpfile>"
      else if (base ~ /^(Ayarlar|GridAyarlari)\.ini\../) sub(/\.ini\..*/, ".ini.<tmp>", base)
      else if (base ~ /\.vorlen-tmp-/) sub(/\.vorlen-tmp-[^.]*/, ".vorlen-tmp-<tmp>", base)
    } else if (c == ">" || c == "\"") {
      base = "<folder>"
    } else {
      continue
    }
    out = out (out == "" ? "" : ",") base
  }
  return out
}
function marker(line,    s) {       # the text the driver printed, without quotes and line end
  s = line; sub(/^[^"]*"/, "", s); sub(/\\n".*/, "", s); return s
}
{
  pid = $1
  if (main == "") main = pid
  if (pid != main) next
  rest = substr($0, length(pid) + 1); sub(/^ +/, "", rest)
  if (rest ~ /^<\.\.\. / || rest ~ /^\+\+\+/ || rest ~ /^---/) next
  p = index(rest, "("); if (p <= 1) next
  name = substr(rest, 1, p - 1)
  ordinal = ++count[name]
  isStdout = (name == "write" && rest ~ /^write\(1</)
}
'

# Kill points of a reference trace: "family<TAB>window<TAB>syscall<TAB>ordinal<TAB>what", for
# every call inside a save or write (between the driver's "saving"/"writing" line and its
# confirmation) that touches the program folder, and the confirmation line itself.
candidates() { # trace folder
  awk -v folder="$2" "$awk_common"'
  isStdout && marker(rest) ~ /^(saving|writing) / {
    split(marker(rest), w, " ")
    family = (w[1] == "saving") ? "cheque" : w[3]
    window = (w[1] == "saving") ? "cheque " w[3] : "write " w[2] " " w[3]
    inside = 1; next
  }
  isStdout && marker(rest) ~ /^(saved|settings) / {
    if (inside) printf "%s\t%s\t%s\t%d\t%s\n", family, window, name, ordinal, "stdout \"" marker(rest) "\""
    inside = 0; next
  }
  inside && (what = describe(rest, folder)) != "" {
    printf "%s\t%s\t%s\t%d\t%s\n", family, window, name, ordinal, what
  }' "$1"
}

# The call a killed run died in: "syscall<TAB>ordinal<TAB>what" of the main thread's last call.
killed_call() { # trace folder
  awk -v folder="$2" "$awk_common"'
  { last = name "\t" ordinal "\t" (isStdout ? "stdout \"" marker(rest) "\"" : describe(rest, folder)) }
  END { print last }' "$1"
}

# ---- runs ----------------------------------------------------------------------------------------

# run <name> <phase> <folder> [<syscall> <n>]: the driver on a copy of the template folder under
# strace, SIGKILL at the n-th call of <syscall> when given. Leaves <name>.out/.err/.trace/.rc.
run() {
  local name=$1 phase=$2 folder=$3 inject=()
  [ $# -ge 5 ] && inject=(-e "inject=$4:signal=KILL:when=$5")
  rm -rf "$folder" "$work/$name.snap"
  cp -a "$work/template" "$folder"
  # In a subshell of its own, so that the shell's "Killed" notice stays out of the report.
  (
    strace -f -y -s 64 -o "$work/$name.trace" -e "trace=$syscalls" "${inject[@]}" \
      "$driver" "$phase" "$folder" "$work/$name.snap" >"$work/$name.out" 2>"$work/$name.err"
    echo $? >"$work/$name.rc"
  ) 2>/dev/null
}

# Rows of a database as SQL literals, one per line, by serial.
rows() { sqlite3 -batch -readonly -quote "$1" "SELECT * FROM firma_cek ORDER BY OTO_SN"; }
serials() { sed -n 's/^saved \([0-9]*\) .*/\1/p' "$@"; }

mkdir -p "$work/template"
if ! "$driver" prepare "$work/template" >"$work/template.out" 2>"$work/template.err"; then
  cat "$work/template.err"
  echo "FAIL: the driver could not prepare a program folder."
  exit 1
fi

# ---- checks after a run ---------------------------------------------------------------------------

# check <name> <phase> <folder>: prints "verdict|integrity|cheques|settings|next save|note".
check() {
  local name=$1 phase=$2 folder=$3 verdict=ok note="" integrity confirmed found missing=0 extra=0
  [ -s "$folder/cekler.sqlite-journal" ] && note="journal left by the kill;"
  # The program first, on the folder exactly as the kill left it: that is what the user does.
  if ! "$driver" reopen "$folder" >"$work/$name.reopen" 2>"$work/$name.reopen.err" \
     || ! grep -qx "end reopen" "$work/$name.reopen"; then
    verdict=FAIL
    note="$note start-up refused: $(grep -m1 'crash_driver:' "$work/$name.reopen.err" \
      | sed -e 's/^crash_driver: start-up refused the folder: //' -e "s|$folder/||g" | cut -c1-160);"
  fi
  integrity=$(sqlite3 -batch "$folder/cekler.sqlite" "PRAGMA integrity_check" 2>&1 | tr '\n' ' ' | sed 's/ $//')
  [ "$integrity" = ok ] || verdict=FAIL

  # Cheques: every confirmed one there, every one there whole.
  confirmed=$(serials "$work/template.out" "$work/$name.out" | sort -n | uniq)
  rows "$folder/cekler.sqlite" >"$work/$name.rows" 2>&1
  for s in $confirmed; do
    grep -q "^$s," "$work/$name.rows" || { missing=$((missing + 1)); note="$note confirmed cheque $s missing;"; }
  done
  while IFS= read -r row; do
    grep -qxF -- "$row" "$work/reference-$phase.rows" \
      || grep -qxF -- "$row" "$work/reference-cheques.rows" \
      || { extra=$((extra + 1)); note="$note half or foreign row: $row;"; }
  done <"$work/$name.rows"
  found=$(( $(echo "$confirmed" | wc -w) - missing ))
  [ "$missing" -eq 0 ] && [ "$extra" -eq 0 ] || verdict=FAIL
  if [ "$verdict" = ok ] && [ -s "$work/$name.reopen" ]; then
    local readBack
    readBack=$(grep -c '^row ' "$work/$name.reopen")
    [ "$readBack" -eq "$(wc -l <"$work/$name.rows")" ] \
      || { verdict=FAIL; note="$note the program reads $readBack cheques, the file holds $(wc -l <"$work/$name.rows");"; }
  fi

  # Settings: both files as after the last confirmed write, or as after the one cut off.
  local settings=ok k j same
  k=$(sed -n 's/^settings \([0-9]*\) .*/\1/p' "$work/$name.out" | tail -n1)
  k=${k:-0}
  same=""
  for j in "$k" $((k + 1)); do
    [ -d "$work/reference-settings.snap/$j" ] || continue
    if cmp -s "$folder/Ayarlar.ini" "$work/reference-settings.snap/$j/Ayarlar.ini" \
       && cmp -s "$folder/GridAyarlari.ini" "$work/reference-settings.snap/$j/GridAyarlari.ini"; then
      same=$j
    fi
  done
  if [ "$phase" = settings ]; then
    if [ -n "$same" ]; then
      settings="as after write $same"
    else
      settings="CUT OR LOST"; verdict=FAIL
      note="$note Ayarlar.ini $(stat -c %s "$folder/Ayarlar.ini" 2>/dev/null || echo missing) bytes,"
      note="$note GridAyarlari.ini $(stat -c %s "$folder/GridAyarlari.ini" 2>/dev/null || echo missing) bytes (last confirmed write $k);"
    fi
  elif ! cmp -s "$folder/Ayarlar.ini" "$work/template/Ayarlar.ini" \
       || ! cmp -s "$folder/GridAyarlari.ini" "$work/template/GridAyarlari.ini"; then
    settings="CHANGED"; verdict=FAIL
  fi

  # Work goes on: the next cheque is saved and read back, the file still sound.
  local next=-
  if [ "$phase" = cheques ]; then
    local again
    "$driver" again "$folder" >"$work/$name.again" 2>"$work/$name.again.err"
    again=$(serials "$work/$name.again")
    if [ -n "$again" ] && rows "$folder/cekler.sqlite" | grep -q "^$again," \
       && [ "$(sqlite3 -batch "$folder/cekler.sqlite" "PRAGMA integrity_check" 2>&1)" = ok ]; then
      next="ok ($again)"
    else
      next=FAIL; verdict=FAIL
      note="$note next save failed: $(grep -m1 'crash_driver:' "$work/$name.again.err" | cut -c1-160);"
    fi
  fi

  # What else the crash left beside the files (no fault, but worth seeing).
  local left
  left=$(cd "$folder" && ls -A | grep -vxE 'Ayarlar\.ini|GridAyarlari\.ini|cekler\.sqlite|tmp' | tr '\n' ' ')
  [ -n "$left" ] && note="$note left beside: $left"

  printf '%s|%s|%s|%s|%s|%s' "$verdict" "$integrity" "$found/$(echo "$confirmed" | wc -w)" "$settings" "$next" "$note"
}

# ---- reference runs (no kill): the sanity cases, and where the kill points are -------------------

table=()
row() { table+=("$(printf '%-3s %-8s %-46s %-33s %-5s %-9s %-7s %-18s %-9s %s' "$@")"); }

for phase in cheques settings; do
  ref="reference-$phase"
  run "$ref" "$phase" "$work/$ref"
  if [ "$(cat "$work/$ref.rc")" != 0 ] || ! grep -qx "end $phase" "$work/$ref.out"; then
    cat "$work/$ref.err"
    echo "FAIL: the unharmed $phase run did not finish (exit $(cat "$work/$ref.rc"))."
    exit 1
  fi
  rows "$work/$ref/cekler.sqlite" >"$work/$ref.rows"
  IFS='|' read -r verdict integrity found settings next note < <(check "$ref" "$phase" "$work/$ref")
  [ "$verdict" = ok ] || failures=$((failures + 1))
  row "-" "$phase" "no kill (sanity)" "-" "$verdict" "$integrity" "$found" "$settings" "$next" "$note"
  candidates "$work/$ref.trace" "$work/$ref" >"$work/$ref.points"
done
# The sanity run must have confirmed every save it made.
[ "$(serials "$work/reference-cheques.out" | wc -l)" -eq 4 ] || fail "the unharmed run confirmed $(serials "$work/reference-cheques.out" | wc -l) of 4 cheques"
[ "$(grep -c '^settings ' "$work/reference-settings.out")" -eq 22 ] || fail "the unharmed run confirmed $(grep -c '^settings ' "$work/reference-settings.out") of 22 settings writes"

# ---- kill points ----------------------------------------------------------------------------------

# First, middle and last occurrence of each system call, per family of writes (cheque saves,
# Ayarlar.ini writes, GridAyarlari.ini writes).
points() { # points-file
  awk -F'\t' '
  { key = $1 "\t" $3; n[key]++; line[key, n[key]] = $0; if (!(key in seen)) { seen[key] = 1; order[++keys] = key } }
  END {
    for (i = 1; i <= keys; i++) {
      k = order[i]; c = n[k]; mid = int((c + 1) / 2); done = ""
      split("first middle last", label, " ")
      pick[1] = 1; pick[2] = mid; pick[3] = c
      for (j = 1; j <= 3; j++) {
        if (index(done, " " pick[j] " ")) continue
        done = done " " pick[j] " "
        print label[j] "\t" line[k, pick[j]]
      }
    }
  }' "$1"
}

case_no=0
for phase in cheques settings; do
  while IFS=$'\t' read -r position family window syscall ordinal what; do
    case_no=$((case_no + 1))
    name="case-$case_no"
    run "$name" "$phase" "$work/$name" "$syscall" "$ordinal"
    rc=$(cat "$work/$name.rc")
    at="$syscall #$ordinal $what"
    if [ "$rc" -ne 137 ]; then
      row "$case_no" "$phase" "$at" "$window ($position)" "FAIL" "-" "-" "-" "-" "not killed (exit $rc)"
      failures=$((failures + 1))
      continue
    fi
    IFS=$'\t' read -r ksys kord kwhat < <(killed_call "$work/$name.trace" "$work/$name")
    IFS='|' read -r verdict integrity found settings next note < <(check "$name" "$phase" "$work/$name")
    [ "$verdict" = ok ] || failures=$((failures + 1))
    if [ "$ksys" != "$syscall" ] || [ "$kord" != "$ordinal" ] || [ "$kwhat" != "$what" ]; then
      # The run took another path than the unharmed one: the point was not tested.
      [ "$verdict" = ok ] && failures=$((failures + 1))
      verdict=FAIL
      note="killed at $ksys #$kord $kwhat instead; $note"
    fi
    row "$case_no" "$phase" "$at" "$window ($position)" "$verdict" "$integrity" "$found" "$settings" "$next" "$note"
  done < <(points "$work/reference-$phase.points")
done

# ---- report -----------------------------------------------------------------------------------------

echo
row "#" "phase" "SIGKILL at (call #n in main thread)" "during" "verd." "integrity" "cheques" "settings files" "next save" "notes"
echo "${table[-1]}"
unset 'table[-1]'
printf '%s\n' "${table[@]}"
echo
echo "cheques: confirmed before the kill / found afterwards (the template's two cheques included)"
echo "settings files: which confirmed write the files equal, byte for byte (0 = before the first)"
echo "next save: the cheque the restarted program saved after the crash (its serial)"
if [ "$failures" -gt 0 ]; then
  echo "FAIL: $failures point(s) lost or damaged data, or were not reached (work folder: $work)"
  trap - EXIT
  exit 1
fi
echo "PASS: $case_no kill points, every confirmed save kept, nothing half written"
