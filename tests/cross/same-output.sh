#!/usr/bin/env bash
# brimora-report built for this machine, for aarch64 (under qemu) and for Windows (under wine)
# must print the same bytes: a fixed table of known hard cases, a few hundred seeded random ones,
# and a team's messages from a Russian Excel CSV and from a workbook in each output format.
# Usage: same-output.sh NATIVE [ARM64] [WINDOWS.exe]   (a missing build is left out, with a note)
set -euo pipefail

native=$1 arm64=${2:-} windows=${3:-}
cases=${BRIMORA_RANDOM_CASES:-200}
wine_launcher=$(dirname "$0")/../../cmake/run-under-wine.sh
workbook=$(realpath "$(dirname "$0")/../engine/fixtures/team.xlsx")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A team table as a Russian Excel saves it: Windows-1251, ";", a decimal comma, quoted cells, a
# row with no volume.
printf '%s\r\n' 'ФИО;ЛО;Пол;Обращение;Периоды;Телефон' \
    'Иванова Анна Петровна;120,5;;;5;8 (900) 123-45-67' \
    '"Петров Иван";760;м;на ты;;+7 901 000-11-22' \
    '"Сидорова ""Маша""";49,99;ж;Вы;12;' 'Без Объема;;;;;' |
    iconv -f UTF-8 -t WINDOWS-1251 >"$work/team.csv"

# One case per line, its arguments separated by tabs.
fixed_cases() {
    local tab=$'\t'
    printf '%s\n' \
        "--pv=1e600${tab}--locale=ru_RU" \
        "--pv=50.0049999999999990052401699358597397804260253906251${tab}--locale=ru_RU" \
        "--pv=105,39${tab}--unit-price=42,5${tab}--gift-price=42,5${tab}--loyalty=4${tab}--locale=ru_RU" \
        "--pv=200,01${tab}--unit-price=42,5${tab}--gift-price=42,5${tab}--loyalty=4${tab}--locale=ru_RU" \
        "--pv=120${tab}--name=Анна${tab}--currency=€${tab}--loyalty=2${tab}--locale=ru_RU" \
        "--pv=1e5000${tab}--locale=ru_RU" \
        "--pv=1.2e4932${tab}--locale=en_US" \
        "--pv=4000${tab}--unit-price=1e300${tab}--gift-price=-1e300${tab}--locale=de_DE" \
        "--pv=750.5${tab}--formal${tab}--male${tab}--currency= \$${tab}--locale=C"
    local format
    for format in text csv json; do
        printf '%s\n' \
            "--team=$work/team.csv${tab}--format=$format${tab}--locale=ru_RU" \
            "--team=$workbook${tab}--format=$format${tab}--formal${tab}--currency=€${tab}--locale=ru_RU"
    done
}

random_digits() { # count
    local digits="" i
    for ((i = 0; i < $1; i++)); do digits+=$((RANDOM % 10)); done
    printf '%s' "$digits"
}

random_number() {
    local separator
    separator=$([ $((RANDOM % 2)) -eq 0 ] && echo . || echo ,)
    case $((RANDOM % 8)) in
    0) printf '%s' "$((RANDOM % 5000))" ;;
    1 | 2) printf '%s%s%s' "$((50 + RANDOM % 950))" "$separator" "$(random_digits $((1 + RANDOM % 2)))" ;;
    3) printf '%s%s%se%s' "$((RANDOM % 100))" "$separator" "$(random_digits 3)" "$((RANDOM % 30 - 10))" ;;
    4) printf '%s%s%s' "$((RANDOM % 1000))" "$separator" "$(random_digits $((15 + RANDOM % 60)))" ;;
    5) printf '%s%s%s5' "$((RANDOM % 500))" "$separator" "$(random_digits $((1 + RANDOM % 3)))" ;;
    6) printf -- '-%s' "$((RANDOM % 100))" ;;
    *) printf '%se%s' "$((1 + RANDOM % 9))" "$((RANDOM % 700 - 350))" ;;
    esac
}

random_cases() {
    local locales=(ru_RU en_US de_DE C) i line
    RANDOM=20261216 # the same cases on every run
    for ((i = 0; i < cases; i++)); do
        line="--pv=$(random_number)"
        line+=$'\t'"--unit-price=$(random_number)"$'\t'"--gift-price=$(random_number)"
        line+=$'\t'"--loyalty=$((RANDOM % 5))"$'\t'"--locale=${locales[RANDOM % 4]}"
        [ $((RANDOM % 2)) -eq 0 ] && line+=$'\t'"--formal"
        [ $((RANDOM % 2)) -eq 0 ] && line+=$'\t'"--male"
        [ $((RANDOM % 3)) -eq 0 ] && line+=$'\t'"--name=Партнёр $i"
        printf '%s\n' "$line"
    done
}

# Runs every case with the given program and launcher, each output followed by its exit status.
# A case that fails or writes to standard error is named in OUTPUT.err with what it wrote, to
# explain a difference.
run_all() { # output launcher...
    local output=$1 line status number=0
    shift
    : >"$output"
    : >"$output.err"
    while IFS= read -r line; do
        local arguments=()
        IFS=$'\t' read -r -a arguments <<<"$line"
        number=$((number + 1))
        status=0
        "$@" "${arguments[@]}" >>"$output" 2>"$work/stderr" </dev/null || status=$?
        printf '\n[exit %s]\n' "$status" >>"$output"
        if [ -s "$work/stderr" ] || [ "$status" != 0 ]; then
            printf 'case %d (%s), exit %s:\n' "$number" "${line//$'\t'/ }" "$status"
            cat "$work/stderr"
        fi >>"$output.err"
    done <"$work/cases"
}

{ fixed_cases; random_cases; } >"$work/cases"
echo "$(wc -l <"$work/cases") cases"
run_all "$work/native" "$native"
echo "native: $(grep -c '^\[exit 0\]$' "$work/native") reports, the rest refused"

failed=0
compare() { # name output
    if cmp -s "$work/native" "$2"; then
        echo "$1: the same bytes as the native build"
    else
        echo "$1: DIFFERENT from the native build:" >&2
        diff <(tr -d '\r' <"$work/native") <(tr -d '\r' <"$2") | head -40 >&2 || true
        if [ -s "$2.err" ]; then
            echo "$1: what its cases wrote to standard error:" >&2
            head -40 "$2.err" >&2
        fi
        failed=1
    fi
}

if [ -n "$arm64" ]; then
    run_all "$work/arm64" qemu-aarch64 -L /usr/aarch64-linux-gnu "$arm64"
    compare aarch64 "$work/arm64"
fi
if [ -n "$windows" ] && [ -f "$windows" ]; then
    # wine reads the Unix arguments as UTF-8 only under a UTF-8 locale.
    LC_ALL=C.UTF-8 WINEDEBUG=-all run_all "$work/windows" "$wine_launcher" "$windows"
    compare Windows "$work/windows"
else
    echo "Windows: no brimora-report.exe to compare (Qt for MinGW not built)" >&2
fi
exit "$failed"
