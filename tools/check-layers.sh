#!/usr/bin/env bash
# Checks the order of the layers: every source file of src/<folder>/ may
# include (with "folder/...") only the folders that its folder lists below,
# and never the tests' support. Test files (*_test.cpp) are no part of their
# layer: they may use whatever they test with. Prints each include against
# the order and fails if there is one.
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root/src"

declare -A allowed=(
  [platform]="platform gear"
  [gear]="gear"
  [loadcap]="loadcap toothform gear"
  [numbers]="numbers"
  [console]="console numbers platform"
  [files]="files loadcap gear numbers platform"
  [results]="results gear numbers console platform files"
  [dialogs]="dialogs gear numbers console platform files"
  [flow]="flow dialogs results files console numbers gear platform"
  [trag]="trag loadcap results files console numbers gear platform"
  [janein]="janein"
  [toothform]="toothform gear"
  [render]="render"
  [drawing]="drawing render toothform gear platform"
  [printout]="printout render results files console numbers gear platform"
  [cli]="cli serve loadcap printout drawing toothform results files console numbers gear platform"
  [serve]="serve cli dialogs loadcap printout drawing toothform results files console numbers gear platform"
)
# Front ends without a terminal: the terminal backend is kalderox's alone.
no_terminal=" loadcap toothform render drawing printout cli serve "
# The pure calculations: no console, no files, no platform, and none of
# the standard library's streams or files either (snprintf into a buffer is
# no I/O).
pure=" gear toothform loadcap "
pure_io='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(fstream|iostream|istream|ostream|filesystem|unistd\.h|fcntl\.h)>'

bad=0
for folder in $pure; do
  for other in console files platform; do
    if [[ " ${allowed[$folder]} " == *" $other "* ]]; then
      echo "tools/check-layers.sh: the pure layer $folder may not list $other"
      bad=1
    fi
  done
done

while IFS= read -r file; do
  folder=${file%%/*}
  if [[ -z ${allowed[$folder]+x} ]]; then
    echo "src/$file: folder '$folder' has no place in the order of layers (tools/check-layers.sh)"
    bad=1
    continue
  fi
  [[ $file == *_test.cpp ]] && continue
  if [[ $pure == *" $folder "* ]] && grep -qE "$pure_io" "$file"; then
    echo "src/$file: includes $(grep -oE '<[a-z_.]+>' <<<"$(grep -E "$pure_io" "$file" | head -1)"): $folder is pure, without I/O"
    bad=1
  fi
  while IFS= read -r line; do
    inc=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/' <<<"$line")
    [[ $inc == */* ]] || continue
    target=${inc%%/*}
    if [[ $target == support ]]; then
      echo "src/$file: includes \"$inc\": the tests' support belongs to the tests only"
      bad=1
      continue
    fi
    if [[ " ${allowed[$folder]} " != *" $target "* ]]; then
      echo "src/$file: includes \"$inc\": $folder may not use $target"
      bad=1
    elif [[ $no_terminal == *" $folder "* && $inc == platform/terminal_* ]]; then
      echo "src/$file: includes \"$inc\": $folder runs without a terminal"
      bad=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" || true)
done < <(find . -type f \( -name '*.h' -o -name '*.cpp' \) | sed 's#^\./##' | sort)

# Each layer library (kx_layer in a CMakeLists.txt) links exactly the
# layers its files include: one it leaves out fails to link alone (the
# links_alone tests), one too many is named here.
declare -A target_of=()
# The server's folder is built into kx_cli, whose command table names it.
target_of[serve]=kx_cli
calls=()
while IFS= read -r call; do
  calls+=("$call")
  read -r -a w <<<"$call"
  [[ " ${w[*]} " == *" MATCH "* ]] || target_of[${w[1]}]=${w[0]}
done < <(find .. -name CMakeLists.txt -not -path '*/build*' -exec cat {} + | tr '\n' ' ' |
         grep -oE 'kx_layer\([^)]*\)' | grep -vE '^kx_layer\((name|<)' | sed -E 's/^kx_layer\(//; s/\)$//; s/[[:space:]]+/ /g')
for call in "${calls[@]}"; do
  read -r -a w <<<"$call"
  name=${w[0]} folder=${w[1]} linked=() in=0
  for word in "${w[@]:2}"; do
    case $word in
      LAYERS) in=1 ;;
      MATCH | EXCLUDE | LIBS | INCLUDES | SOURCES) in=0 ;;
      *) ((in)) && linked+=("$word") ;;
    esac
  done
  used=()
  while IFS= read -r f; do
    t=${target_of[$f]:-kx_$f}
    [[ $t == "$name" ]] || used+=("$t")
  done < <(find "$folder" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \) ! -name '*_test.cpp' ! -name main.cpp \
             -exec grep -hE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[a-z_]+/' {} + |
           sed -E 's/.*"([a-z_]+)\/.*/\1/' | sort -u)
  want=$(printf '%s\n' "${used[@]}" | sort -u | tr '\n' ' ')
  have=$(printf '%s\n' "${linked[@]}" | sort -u | tr '\n' ' ')
  if [[ $want != "$have" ]]; then
    echo "$name links [${have% }] but its files include [${want% }]"
    bad=1
  fi
done

if ((bad)); then
  echo "layer check failed"
  exit 1
fi
echo "layers: every include follows the order"
