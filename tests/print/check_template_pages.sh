#!/bin/bash
# Renders every built template with LibreOffice and checks that each page of each one
# begins with the form's code and its own page number ("Стр. 001", "Стр. 002", ...),
# the same code on every page of a template. Needs soffice, pdfinfo and pdftotext; not
# part of the suite (the suite checks the same structurally).
#   tests/print/check_template_pages.sh <folder of the .docx templates> [png folder]
# With a png folder, every page is also written there as an image to look at.
set -u
src=${1:?folder of the templates}
png=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$src"/*.docx "$work"/
(cd "$work" && soffice --headless "-env:UserInstallation=file://$work/profile" --convert-to pdf ./*.docx >/dev/null 2>&1)
bad=0
total=0
for pdf in "$work"/*.pdf; do
    name=$(basename "$pdf" .pdf)
    pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
    code=""
    for ((p = 1; p <= pages; ++p)); do
        total=$((total + 1))
        first=$(pdftotext -f "$p" -l "$p" -layout "$pdf" - | grep -m1 -v '^[[:space:]]*$' | sed 's/^ *//; s/ *$//')
        want=$(printf 'Стр. %03d' "$p")
        if [[ "$first" != *"$want" || "$first" != "Форма №"* ]]; then
            echo "$name page $p of $pages begins with: $first"
            bad=$((bad + 1))
            continue
        fi
        this=${first%"$want"}
        this=${this%% }
        this=$(echo "$this" | sed 's/ *$//')
        if [[ -n "$code" && "$this" != "$code" ]]; then
            echo "$name page $p carries $this, page 1 $code"
            bad=$((bad + 1))
        fi
        code=$this
    done
    if [[ -n "$png" ]]; then
        mkdir -p "$png"
        pdftoppm -r 60 -png "$pdf" "$png/$name"
    fi
done
echo "$total pages of $(ls "$work"/*.pdf | wc -l) templates, $bad without their code and number"
[[ $bad -eq 0 ]]
