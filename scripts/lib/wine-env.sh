# Sourced by the scripts that run Windows programs: Veltro's own wine prefix, quiet, without
# the .NET and HTML engines wine would offer to install. A value already set is kept.
export WINEPREFIX="${WINEPREFIX:-$HOME/.cache/veltro/windows/wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
