#!/usr/bin/env bash
# Calls the bash completion function of tavrosine as bash does when Tab is pressed, and
# compares what it offers with the options the program knows.
# Usage: bash_completion_test.sh OPTION_LIST_PROGRAM SOURCE_DIR COMPLETION_SCRIPT
set -uo pipefail
option_list=$1
source_dir=$2
completion=$3

# The completion helpers every Debian bash has (bash-completion), then ours.
# shellcheck source=/dev/null
source /usr/share/bash-completion/bash_completion || exit 1
# shellcheck source=/dev/null
source "$completion" || exit 1
[[ $(complete -p tavrosine) == "complete -F _tavrosine tavrosine" ]] || {
  echo "FAIL: the script does not register _tavrosine for tavrosine"
  exit 1
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Outside a real completion compopt cannot work; record what was asked instead.
compopt_calls=""
compopt() { compopt_calls+="$* "; }

# Splits a command line into COMP_WORDS as readline does (blanks separate words, and "=" and
# ":" of COMP_WORDBREAKS are words of their own), with the cursor at the end, and prints the
# sorted completions.
complete_line() {
  local line=$1 word="" c i
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMP_WORDS=()
  for ((i = 0; i < ${#line}; i++)); do
    c=${line:i:1}
    case $c in
      ' ')
        [[ -n $word ]] && COMP_WORDS+=("$word")
        word=""
        ;;
      '=' | ':')
        [[ -n $word ]] && COMP_WORDS+=("$word")
        COMP_WORDS+=("$c")
        word=""
        ;;
      *) word+=$c ;;
    esac
  done
  if [[ -n $word || $line == *' ' ]]; then COMP_WORDS+=("$word"); fi
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  compopt_calls=""
  _tavrosine tavrosine "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | sort
}

# expect LINE EXPECTED...: the completions of LINE are exactly EXPECTED (in any order).
expect() {
  local line=$1
  shift
  local got wanted
  got=$(complete_line "$line")
  wanted=$( (($#)) && printf '%s\n' "$@" | sort)
  [[ $got == "$wanted" ]] || fail "'$line' completes to [$(echo $got)], expected [$*]"
}

options=$("$option_list") || {
  echo "FAIL: the option list cannot be made"
  exit 1
}

# Every long option completes after "--", with "=" exactly when it takes a value.
long_expected=()
short_expected=()
while IFS=$'\t' read -r type name kind rest; do
  [[ $type == option ]] || continue
  if [[ $name == --* ]]; then
    if [[ $kind == switch ]]; then long_expected+=("$name"); else long_expected+=("$name="); fi
  else
    short_expected+=("$name")
  fi
done <<<"$options"
((${#long_expected[@]} > 100)) || fail "only ${#long_expected[@]} long options listed"
expect "tavrosine --" "${long_expected[@]}"
expect "tavrosine --JPG-Q" "--jpg-quality="
complete_line "tavrosine --jpg-q" >/dev/null
[[ $compopt_calls == *nospace* ]] || fail "'--jpg-q' completes without -o nospace"
complete_line "tavrosine --gre" >/dev/null
[[ $compopt_calls != *nospace* ]] || fail "the switch --greyscale completes with -o nospace"

# Every short option completes after "-" (and -T and -U, which only the desktop knows).
singles=$(complete_line "tavrosine -" | grep -v -- '^--')
for name in "${short_expected[@]}" -T -U; do
  grep -qxF -- "$name" <<<"$singles" || fail "'-' does not complete $name"
done

# Every keyword option completes exactly its keywords after "=", in any letter case.
while IFS=$'\t' read -r type name kind rest; do
  [[ $type == option && ($kind == keyword || $kind == choice) ]] || continue
  IFS=$'\t' read -r -a values <<<"$rest"
  ((${#values[@]})) || fail "$name has no values in the option list"
  if [[ $name == --* ]]; then
    expect "tavrosine $name=" "${values[@]}"
    expect "tavrosine ${name^^}=" "${values[@]}"
    expect "tavrosine -i a.dds $name=${values[0]:0:1}" \
      $(printf '%s\n' "${values[@]}" | grep "^${values[0]:0:1}")
  else
    expect "tavrosine $name " "${values[@]}"
  fi
done <<<"$options"
expect "tavrosine --jpg-chroma=ME" medium
expect "tavrosine --wm-text-position=bottomr" bottomright

# Options whose value is free text or a number complete nothing.
expect "tavrosine --jpg-quality="
expect "tavrosine --filename-mask=%"

# Paths: -i takes textures, list files and folders; -o folders only; others any file.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir folder
touch rock.dds list.txt list.lst photo.png profile.ini
expect "tavrosine -i " folder list.lst list.txt rock.dds
expect "tavrosine --input=" folder list.lst list.txt rock.dds
expect "tavrosine -i r" rock.dds
expect "tavrosine -o " folder
expect "tavrosine --output=" folder
expect "tavrosine --profile=" folder list.lst list.txt photo.png profile.ini rock.dds
expect "tavrosine --wm-image=p" photo.png profile.ini
expect "tavrosine " folder list.lst list.txt rock.dds
expect "tavrosine -T " folder
expect "tavrosine -i rock.dds -o folder --jpg-save-as=pro" progressive

if ((failures)); then
  echo "$failures bash completion check(s) failed"
  exit 1
fi
echo "bash completion: ${#long_expected[@]} long options and their keywords complete as the program reads them"
