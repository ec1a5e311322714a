#!/usr/bin/env bash
# The layer check must fail on each kind of problem it exists for, and pass on a sound tree.
set -u
checker="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

make_tree() {
    rm -rf "$tmp/tree"
    mkdir -p "$tmp/tree/src/app/Util" "$tmp/tree/src/app/View" "$tmp/tree/src/app/Controller" "$tmp/tree/src/app/Network"
    echo '#pragma once' > "$tmp/tree/src/app/Controller/Screen.h"
    echo '#pragma once' > "$tmp/tree/src/app/Network/Request.h"
    echo '#include "Util/Base.h"' > "$tmp/tree/src/app/View/Cell.h"
    echo '#pragma once' > "$tmp/tree/src/app/Util/Base.h"
}

expect() {  # expect <0|1> <pattern or ""> <what>
    local want="$1" pattern="$2" what="$3" out rc
    out=$("$checker" "$tmp/tree" 2>&1); rc=$?
    if { [ "$want" = 0 ] && [ $rc -ne 0 ]; } || { [ "$want" = 1 ] && [ $rc -eq 0 ]; }; then
        echo "FAIL: $what: exit $rc"; echo "$out"; failures=$((failures + 1)); return
    fi
    if [ -n "$pattern" ] && ! grep -q -- "$pattern" <<<"$out"; then
        echo "FAIL: $what: no line matching '$pattern'"; echo "$out"; failures=$((failures + 1))
    fi
}

make_tree
expect 0 "the floors hold" "a sound tree"

make_tree
echo '#include "Controller/Screen.h"' >> "$tmp/tree/src/app/View/Cell.h"
expect 1 "View/Cell.h:2 includes Controller/Screen.h" "a view naming a controller"

make_tree
echo '#include "Network/Request.h"' >> "$tmp/tree/src/app/Util/Base.h"
expect 1 "a floor above Util/" "util reaching up to the network"

make_tree
echo '#include "../Controller/Screen.h"' >> "$tmp/tree/src/app/View/Cell.h"
expect 1 "includes Controller/Screen.h" "a relative path up a floor"

make_tree
seq 801 | sed 's|^|// |' > "$tmp/tree/src/app/View/Long.cpp"
expect 1 "Long.cpp has 801 lines" "a file over the cap"

make_tree
seq 800 | sed 's|^|// |' > "$tmp/tree/src/app/View/Long.cpp"
expect 0 "" "a file at the cap"

[ $failures -eq 0 ] && echo "check-layers catches every case" 
exit $failures
