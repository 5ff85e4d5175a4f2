#!/usr/bin/env bash
# Drives strandle's bash completion as bash would for a few command lines and
# checks what it offers. Usage: completion_test.sh COMPLETION_FILE
set -o pipefail  # not -e or -u: completion functions are not written for them
# shellcheck source=/dev/null
source /usr/share/bash-completion/bash_completion
# shellcheck source=packaging/completion/strandle
source "$1"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
touch kick.wav snare.WAV notes.txt drums.lst
failed=0
# Outside a real completion compopt only complains; what it sets is not checked here.
# shellcheck disable=SC2317  # called by the completion function
compopt() { :; }

# expect "COMMAND LINE TO COMPLETE" "OFFERED WORDS, SORTED"
expect() {
    local line=$1 wanted=$2
    read -r -a COMP_WORDS <<<"$line"
    [[ $line == *' ' ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    _strandle strandle "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local offered
    offered=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
    if [[ $offered != "$wanted" ]]; then
        echo "'$line': offered '$offered', expected '$wanted'"
        failed=1
    fi
}

expect "strandle --ver" "--verbose --version"
expect "strandle --s" "--silence= --slot-length= --slots --slots= --split="
expect "strandle -o out.wav " "kick.wav snare.WAV"
expect "strandle -s " "kick.wav snare.WAV"
expect "strandle -l " "drums.lst kick.wav notes.txt snare.WAV"
expect "strandle --help " ""
expect "strandle --header=f" "first fixed"
expect "strandle --q" "--quality= --quiet"
expect "strandle --c" "--channels= --convert"
expect "strandle --no" "--no-dither"
expect "strandle -o out.wav --fl" "--float"
expect "strandle --mono=" "left mix right"
expect "strandle --quality " "high very-high"
expect "strandle -b " "16 24 32 8"
expect "strandle --bits=3" "32"
expect "strandle -r " ""
expect "strandle --channels=" ""
expect "strandle --m" "--manifest= --markers --mono="
expect "strandle --slots=" "16 32 64"
expect "strandle --slots " "kick.wav snare.WAV"
expect "strandle --slot-length=" ""
expect "strandle --fade " ""
expect "strandle --split=" "kick.wav snare.WAV"
expect "strandle --split=c.wav --fo" "--force"
touch map.json chain.CSV
mkdir regions
expect "strandle --manifest=" "chain.CSV map.json regions"
expect "strandle --split=c.wav -d " "regions"
expect "strandle --split=c.wav --directory=" "regions"
exit $failed
