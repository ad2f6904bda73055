#!/usr/bin/env bash
# The manual page against the binary it documents: every option --help lists
# has its entry in the page's OPTIONS, in the same order and with the same
# argument, and no other; every option the usage lines name is in the page's
# SYNOPSIS; and man renders the page without a warning (as lintian checks it).
#   manual_page.sh BINARY PAGE
set -uo pipefail
bin=$1
page=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin" --help) || { echo "FAIL: $bin --help"; exit 1; }
# "--option ARG" of each option line of --help, and of each entry of the page
# (the line after .TP: \fB\-\-option\fR \fIARG\fR).
help_options=$(sed -nE 's/^  (-[^ ]+( [^ -][^ ]*)?)( {2,}.*)?$/\1/p' <<<"$help")
page_options=$(awk 'prev == ".TP" { print } { prev = $0 }' "$page" | grep -F '\fB\-' |
               sed -E 's/\\f[BIR]//g; s/\\-/-/g')
[ -n "$help_options" ] || fail "no option lines in --help"
[ "$help_options" = "$page_options" ] ||
  fail "the page's options differ from --help: $(diff <(echo "$help_options") <(echo "$page_options") | grep '^[<>]' | tr '\n' ' ')"

synopsis=$(sed -n '/^\.SH SYNOPSIS/,/^\.SH/p' "$page" | sed 's/\\-/-/g')
for name in $(sed '/^$/q' <<<"$help" | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -e "$name" <<<"$synopsis" || fail "$name of the usage lines is not in the page's SYNOPSIS"
done

grep -qE '^\.TH TIDYHOME 6 ' "$page" || fail "not a section 6 page: $(head -1 "$page")"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "manual page: $(wc -l <<<"$page_options") options, as --help lists them"
