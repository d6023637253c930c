# Shared set-up for the test, play, release and measuring commands (sourced, not run):
# missing Debian packages, Wine and its prefix, Xvfb.
# vorbin_install_missing PKG...: installs with apt-get whichever of the packages is missing,
#   waiting for another package manager's locks (vorbin_apt_get).
# vorbin_wine_env PREFIX: exports the variables every Wine call here uses.
# vorbin_wine_prefix PREFIX: makes the prefix once (wineboot) and applies our settings
#   whenever they changed; fails, and records nothing, when a step fails.
# vorbin_start_xvfb: starts Xvfb on a free display.

vorbin_install_missing() {
    local need=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || need+=("$p")
    done
    [ ${#need[@]} -eq 0 ] && return 0
    echo "Installing ${need[*]}..."
    export DEBIAN_FRONTEND=noninteractive
    vorbin_apt_get update -qq && vorbin_apt_get install -y -qq --no-install-recommends "${need[@]}" \
        || { echo "apt-get install failed" >&2; return 1; }
}

# How long an apt-get call waits for another package manager (an unattended upgrade, a second
# install) to let go of apt's and dpkg's locks, in seconds.
VORBIN_APT_LOCK_WAIT=${VORBIN_APT_LOCK_WAIT:-600}
VORBIN_APT_LOCKS="/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock"

# apt-get ARGS..., waiting up to VORBIN_APT_LOCK_WAIT seconds for the locks. dpkg's lock is
# waited for by apt itself (DPkg::Lock::Timeout); apt-get update does not wait for the lists
# lock, so a refusal for a lock is tried again here until the time is up. When it gives up,
# it names the processes holding the locks. Its standard output is dropped.
vorbin_apt_get() {
    local deadline=$((SECONDS + VORBIN_APT_LOCK_WAIT)) err left holders said=""
    err=$(mktemp) || return 1
    while :; do
        holders=$(vorbin_apt_lock_holders)
        if [ -z "$said" ] && [ "$holders" != "nobody now" ]; then
            echo "apt-get $1: waiting up to ${VORBIN_APT_LOCK_WAIT} s for the package locks, held by: $holders" >&2
            said=yes
        fi
        left=$((deadline - SECONDS))
        ((left > 0)) || left=0
        if apt-get -o DPkg::Lock::Timeout="$left" "$@" >/dev/null 2>"$err"; then
            rm -f "$err"
            return 0
        fi
        if ! grep -qE 'Could not get lock|Unable to (acquire|lock)' "$err"; then
            cat "$err" >&2
            rm -f "$err"
            return 1
        fi
        if ((SECONDS >= deadline)); then
            cat "$err" >&2
            echo "apt-get $1: gave up after ${VORBIN_APT_LOCK_WAIT} s waiting for the package locks;" \
                "held by: $(vorbin_apt_lock_holders)" >&2
            rm -f "$err"
            return 1
        fi
        sleep 2
    done
}

# The processes holding apt's or dpkg's locks, as "PID (command line)" separated by "; ", or
# "nobody now" (read from /proc/locks, so it needs neither fuser nor lsof).
vorbin_apt_lock_holders() {
    local file inode pid holders=""
    for file in $VORBIN_APT_LOCKS; do
        inode=$(stat -c %i "$file" 2>/dev/null) || continue
        # /proc/locks: "1: POSIX  ADVISORY  WRITE 1234 08:01:5678 0 EOF", pid and dev:inode.
        for pid in $(awk -v inode=":$inode" 'substr($6, length($6) - length(inode) + 1) == inode { print $5 }' /proc/locks | sort -u); do
            holders+="$pid ($(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | sed 's/ $//')) on $file; "
        done
    done
    [ -n "$holders" ] && printf '%s' "${holders%; }" || printf 'nobody now'
}

# Wine from PATH first; Debian 12 keeps wine64 and its server out of PATH.
vorbin_find_wine() {
    VORBIN_WINE=$(command -v wine64 || true)
    [ -n "$VORBIN_WINE" ] || VORBIN_WINE=/usr/lib/wine/wine64
    VORBIN_WINESERVER=$(command -v wineserver64 || command -v wineserver || true)
    [ -n "$VORBIN_WINESERVER" ] || VORBIN_WINESERVER=/usr/lib/wine/wineserver64
    [ -x "$VORBIN_WINESERVER" ] || VORBIN_WINESERVER=/usr/lib/wine/wineserver
    export VORBIN_WINE VORBIN_WINESERVER
}
vorbin_find_wine

# Wine's own fonts (Tahoma, and the font of the caption buttons' symbols), from fonts-wine.
VORBIN_WINE_FONTS=${VORBIN_WINE_FONTS:-/usr/share/wine/fonts}

vorbin_wine_env() {
    export WINEPREFIX="$1"
    export WINEARCH=win64
    export WINEDEBUG=-all
    # No Mono/Gecko prompts, no desktop menu entries.
    export WINEDLLOVERRIDES="${VORBIN_EXTRA_OVERRIDES:-}mscoree,mshtml=;winemenubuilder.exe=d"
}

# Settings the game and the tests rely on: Wine's own window frame (Managed=N, which also
# makes DestroyWindow fast), no crash dialog, no audio driver noise, and metric-compatible
# replacements for the fonts the game asks for (Tahoma itself comes with Wine's fonts, so an
# older stand-in for it is removed).
vorbin_wine_settings_reg() {
    cat <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"Decorated"="Y"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\Drivers]
"Audio"=""

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"Lucida Console"="Liberation Mono"
"Courier New"="Liberation Mono"
"Times New Roman"="Liberation Serif"
"Tahoma"=-
REG
}

# A fingerprint of everything the settings step puts into the prefix.
vorbin_wine_settings_hash() {
    { vorbin_wine_settings_reg; cat "$VORBIN_WINE_FONTS"/*.ttf; } | sha256sum | cut -d' ' -f1
}

vorbin_wine_prefix() {
    local prefix="$1" marker="$1/.vorbin-settings" hash fonts
    vorbin_wine_env "$prefix"
    [ -x "$VORBIN_WINE" ] || { echo "Wine not found ($VORBIN_WINE)" >&2; return 1; }
    if [ ! -f "$prefix/system.reg" ]; then
        echo "Making the Wine prefix $prefix (once)..."
        mkdir -p "$prefix" || return 1
        "$VORBIN_WINE" wineboot -u >/dev/null 2>&1 && "$VORBIN_WINESERVER" -w \
            && [ -f "$prefix/system.reg" ] \
            || { echo "wineboot could not make the Wine prefix $prefix" >&2; return 1; }
    fi
    fonts=$(find "$VORBIN_WINE_FONTS" -maxdepth 1 -name '*.ttf' 2>/dev/null | wc -l)
    [ "$fonts" -gt 0 ] || { echo "no Wine fonts in $VORBIN_WINE_FONTS (install fonts-wine)" >&2; return 1; }
    hash=$(vorbin_wine_settings_hash) || return 1
    [ "$(cat "$marker" 2>/dev/null)" = "$hash" ] && return 0

    echo "Applying Vorbin's Wine settings to $prefix..."
    rm -f "$marker"
    mkdir -p "$prefix/drive_c/windows/Fonts" \
        && cp "$VORBIN_WINE_FONTS"/*.ttf "$prefix/drive_c/windows/Fonts/" \
        || { echo "could not copy Wine's fonts into the prefix" >&2; return 1; }
    local reg="$prefix/vorbin-settings.reg"
    vorbin_wine_settings_reg >"$reg" || return 1
    "$VORBIN_WINE" regedit /S "$(winepath_w "$reg")" >/dev/null 2>&1 && "$VORBIN_WINESERVER" -w \
        || { echo "regedit could not apply $reg" >&2; return 1; }
    # The server writes the registry out when it ends: check that the settings are there.
    grep -q '^"Managed"="N"' "$prefix/user.reg" \
        && grep -q '^"Lucida Console"="Liberation Mono"' "$prefix/user.reg" \
        || { echo "the Wine settings did not reach $prefix/user.reg" >&2; return 1; }
    echo "$hash" >"$marker"
}

# Unix path to the Z: drive path Wine sees (Z: maps the root folder).
winepath_w() {
    printf 'Z:%s' "$(printf '%s' "$1" | tr '/' '\\')"
}

# Starts Xvfb on a free display and exports DISPLAY; VORBIN_XVFB_PID holds its pid.
vorbin_start_xvfb() {
    local fifo num=""
    fifo=$(mktemp -u /tmp/vorbin-xvfb.XXXXXX)
    mkfifo "$fifo" || return 1
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    VORBIN_XVFB_PID=$!
    read -r -t 30 num <"$fifo" || true
    rm -f "$fifo"
    if [ -z "$num" ]; then
        echo "Xvfb did not start" >&2
        kill "$VORBIN_XVFB_PID" 2>/dev/null || true
        VORBIN_XVFB_PID=""
        return 1
    fi
    export DISPLAY=":$num"
}
