# bash completion for vindar, katul and boltex: their options, as each program's --help lists
# them, and folders after -C / --directory. The other arguments are the DOS command line, free
# text, so nothing is offered there.

_korvane() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  # "--directory=x" arrives as "--directory" "=" "x", as = breaks words.
  if [[ $cur == = ]]; then
    cur=
  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
    prev=${COMP_WORDS[COMP_CWORD - 2]}
  fi
  local word
  for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
    [[ $word == -- ]] && return 0  # past the options
  done

  # Lines of --help such as "  -C, --directory DIR    work in DIR ...": the names, and the
  # value's name in capitals for an option that takes one.
  local line names options=() valued=()
  while read -r line; do
    [[ $line == -* ]] || continue
    line=${line%%  *}
    read -ra names <<<"${line//,/}"
    if [[ ${names[-1]} == [A-Z]* ]]; then
      unset 'names[-1]'
      valued+=("${names[@]}")
    fi
    options+=("${names[@]}")
  done < <(command "${COMP_WORDS[0]}" --help 2>/dev/null)

  for word in "${valued[@]}"; do
    [[ $prev == "$word" ]] || continue
    if [[ $word == -C || $word == --directory ]]; then
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -d -- "$cur")
    fi
    return 0  # other values (TEXT, MMYY) are the user's to type
  done
  [[ $cur == -* ]] && mapfile -t COMPREPLY < <(compgen -W "${options[*]}" -- "$cur")
  return 0
}
complete -F _korvane vindar katul boltex
