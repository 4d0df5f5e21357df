# Sourced by the scripts that drive an unpacked program through a scan of Hot Bird, a save and an
# export with the package check's driver; the caller defines fail().
#
# check_driven_run STATUS LOG FILES_FOLDER
# The run ended well, and left a base of whole records, the export and no downloaded page in
# FILES_FOLDER; the export's message was shown in English (the driver logs each message).
check_driven_run() {
    local status=$1 log=$2 files=$3
    grep '^package-check driver:' "$log" || true
    [ "$status" -eq 0 ] || { cat "$log" >&2; fail "the program ended with status $status"; }
    local base="$files/Base/Hot Bird 13.0°E.rec"
    [ -s "$base" ] || fail "no base at $base"
    [ $(($(stat -c %s "$base") % 476)) -eq 0 ] || fail "$base is not whole records"
    [ -s "$files/exsport.csv" ] || fail "no export at $files/exsport.csv"
    [ ! -e "$files/cache.txt" ] || fail "the downloaded page was left at $files/cache.txt"
    # A system that is not Russian gets the English window: the catalogue is built into the program.
    grep -q '^package-check driver: message: File created:' "$log" ||
        fail "the export's message is not in English: the program lacks its English catalogue"
}
