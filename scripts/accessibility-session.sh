#!/usr/bin/env bash
# Runs a command as on a desktop with a screen reader: in a D-Bus session of its own with the AT-SPI
# accessibility bus up, on an X server of its own (Xvfb, 1920 x 1080), with Qt's accessibility bridge on
# (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, as a screen reader that announces itself turns it on).
#   scripts/accessibility-session.sh COMMAND [ARGUMENT...]
# Needs what scripts/deps.sh package installs (xvfb, xauth, dbus, at-spi2-core).
set -euo pipefail
if [ -z "${ZENTHAR_IN_ACCESSIBILITY_SESSION:-}" ]; then
    export ZENTHAR_IN_ACCESSIBILITY_SESSION=1
    exec dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$0" "$@"
fi
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || launcher=/usr/lib/at-spi2-core/at-spi-bus-launcher
"$launcher" --launch-immediately &
bus=$!
trap 'kill "$bus" 2>/dev/null || true' EXIT
# The bus is up once it answers for its address.
for _ in $(seq 50); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
