#!/bin/sh
# Runs one Windows executable under wine64 with the environment the test command set up
# (WINEPREFIX, DISPLAY, VORBIN_WINE). Exit codes and output come through unchanged.
: "${WINEDEBUG:=-all}"
: "${WINEARCH:=win64}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml=;winemenubuilder.exe=d;winebrowser.exe=d}"
: "${VORBIN_WINE:=/usr/lib/wine/wine64}"
export WINEDEBUG WINEARCH WINEDLLOVERRIDES
exec "$VORBIN_WINE" "$@"
