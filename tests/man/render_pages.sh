#!/usr/bin/env bash
# Renders each manual page with every groff warning on and fails on any warning, and checks
# that man(1) formats it for an 80-column terminal.
set -euo pipefail
folder=${1:?usage: render_pages.sh MAN_FOLDER}
status=0
for page in vindar katul boltex; do
  file="$folder/$page.1"
  [[ -f $file ]] || { echo "missing $file"; status=1; continue; }
  warnings=$(groff -man -ww -z "$file" 2>&1)
  if [[ -n $warnings ]]; then
    echo "$page.1: groff warnings:"
    echo "$warnings"
    status=1
  fi
  text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$file" 2>&1 >/dev/null)
  if [[ -n $text ]]; then
    echo "$page.1: man warnings:"
    echo "$text"
    status=1
  fi
  rendered=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$file" 2>/dev/null | col -bx)
  for section in NAME SYNOPSIS DESCRIPTION KEYS FILES ENVIRONMENT OPTIONS "EXIT STATUS" EXAMPLES; do
    grep -qx "$section" <<<"$rendered" || { echo "$page.1: no $section section"; status=1; }
  done
  long=$(LC_ALL=C.UTF-8 grep -E '^.{81,}' <<<"$rendered" || true)
  [[ -z $long ]] || { echo "$page.1: lines wider than 80 columns:"; echo "$long"; status=1; }
done
exit $status
