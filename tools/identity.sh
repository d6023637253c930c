# Reads the program's identity as the build generated it (sourced, not run).
# vorbin_identity FILE KEY: prints the value of KEY in FILE, a build's
#   generated/vorbin_identity.txt of key=value lines; fails when the file or the key is missing.
#   A key given on several lines (notice) prints them all.
vorbin_identity() {
    local key value found=1
    [ -f "$1" ] || { echo "no identity file: $1" >&2; return 1; }
    while IFS='=' read -r key value; do
        if [ "$key" = "$2" ]; then
            printf '%s\n' "$value"
            found=0
        fi
    done <"$1"
    [ "$found" -eq 0 ] || echo "$1 holds no $2" >&2
    return "$found"
}
