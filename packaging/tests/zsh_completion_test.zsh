#!/usr/bin/env zsh
# Presses Tab in a real interactive zsh (on a pseudo-terminal) after tavrosine command lines
# and compares the matches zsh's completion system offers with the options the program
# knows. The matches are not read off the screen: a compadd wrapper in that shell writes
# every match it is given to a file, and a marker printed after each line says the
# completion has run.
# Usage: zsh_completion_test.zsh OPTION_LIST_PROGRAM SOURCE_DIR COMPLETION_FOLDER
emulate -L zsh
setopt err_return no_unset pipe_fail
option_list=$1
source_dir=$2
completion_dir=$3

work=$(mktemp -d)
trap 'zpty -d tested 2>/dev/null; rm -rf $work' EXIT
matches=$work/matches
mkdir $work/folder
touch $work/rock.dds $work/list.txt $work/photo.png

zmodload zsh/zpty
zpty tested zsh -f -i
typeset -i marker=0
# Sends one line of input and waits until the shell has run it.
run_in_shell() {
  marker+=1
  zpty -w tested "$1; print D\${:-ONE}-$marker"
  local out
  zpty -r tested out "*DONE-$marker*"
}
run_in_shell "cd ${(q)work}"
run_in_shell "fpath=(${(q)completion_dir} \$fpath); autoload -Uz compinit; compinit -u -D"
run_in_shell "setopt no_auto_list no_list_beep no_beep; LISTMAX=100000"
run_in_shell 'compadd() {
  if (( ${@[(I)-[OAD]*]} )); then builtin compadd "$@"; return; fi
  local -a hits; builtin compadd -A hits "$@"
  (( ${#hits} )) && print -rl -- $hits >>'"${(q)matches}"'
  builtin compadd "$@" }'

# The sorted matches of Tab at the end of LINE ("=" stripped from option names).
complete_line() {
  rm -f $matches
  zpty -n -w tested "$1"$'\t'
  # Ctrl+U drops what completion inserted; the marker line then proves it has run.
  zpty -n -w tested $'\C-u'
  run_in_shell ':'
  [[ -f $matches ]] && sed 's/=$//' $matches | sort -u
  return 0
}

typeset -i failures=0
expect() {
  local line=$1; shift
  local got=$(complete_line $line) wanted=$(print -rl -- "$@" | sed 's/=$//' | sort -u)
  [[ $got == $wanted ]] || {
    print -r -- "FAIL: '$line' completes to [${(f)got}], expected [$*]"
    failures+=1
  }
}

option_lines=$($option_list)
typeset -a long_names
for line in ${(f)option_lines}; do
  fields=("${(@ps:\t:)line}")
  [[ $fields[1] == option && $fields[2] == --* ]] && long_names+=($fields[2])
done
(( ${#long_names} > 100 )) || { print "FAIL: only ${#long_names} long options listed"; exit 1 }

# Every long option completes after "--"; "tavrosine -" offers the short ones besides.
expect "tavrosine --" $long_names
short=$(complete_line "tavrosine -" | grep -v -- '^--')
for name in -c -d -h -i -o -p -q -v -T -U; do
  print -r -- $short | grep -qxF -- $name || { print "FAIL: '-' does not offer $name"; failures+=1 }
done

# Every keyword option completes exactly its keywords after "=".
for line in ${(f)option_lines}; do
  fields=("${(@ps:\t:)line}")
  [[ $fields[1] == option && $fields[2] == --* && $fields[3] == (keyword|choice) ]] || continue
  expect "tavrosine $fields[2]=" ${fields[4,-1]}
done
expect "tavrosine --jpg-chroma=me" medium
expect "tavrosine -c " jpg

# Paths: -i takes textures, list files and folders; -o folders only.
expect "tavrosine -i " folder list.txt rock.dds
expect "tavrosine -o " folder
expect "tavrosine --wm-image=" folder list.txt photo.png rock.dds

if (( failures )); then
  print "$failures zsh completion check(s) failed"
  exit 1
fi
print "zsh completion: ${#long_names} long options and their keywords complete as the program reads them"
