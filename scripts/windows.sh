#!/usr/bin/env bash
# Cross-builds the core library, zrtool and the core tests for 64-bit Windows with mingw-w64
# (build-windows/), runs the tests under Wine, and checks that zrtool.exe lists the sample files byte for
# byte as the native zrtool does. The sample files come from the native build (build/), made first if
# missing: a cross build cannot run the programs that make them.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/deps.sh" windows

native="$here/build"
cross="$here/build-windows"
cmake -S "$here" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$native" --target zrtool sample_data
cmake -S "$here" -B "$cross" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64-x86_64.cmake" -DZENTHAR_BUILD_UI=OFF \
    -DZENTHAR_GTEST_SOURCE_DIR=/usr/src/googletest "-DZENTHAR_WERROR=${ZENTHAR_WERROR:-OFF}" >/dev/null
cmake --build "$cross"

export WINEDEBUG=-all WINEPREFIX="$cross/wineprefix"
wine=/usr/lib/wine/wine64
# The prefix is made once, before the tests run side by side: the test programs' discovery would otherwise
# race to make it, and on a busy machine one of them fails while another is still writing it.
"$wine" wineboot --init >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -w
(cd "$cross" && ctest --output-on-failure -j "$(nproc)")

cd "$native/data"
status=0
for listing in "ships FLEET.ZR2" "ships FLEET.ZR2 --json" "ships XANTOR.ZR1 --xantor --csv" \
               "vehicles ARMY.TK2" "vehicles ARMY.TK2 --json" "weapons TK_WPNS.DAT" "weapons TK_WPNS.DAT --json" \
               "fleet FLEET.ZR2 1:2 2:3 --csv" "ulmethi --csv" \
               "fleet PATROL.ZRF --text" "fleet PATROL.ZRF --json" "forces COMPANY.TKF --csv"; do
    # shellcheck disable=SC2086 # the listing is several words on purpose
    if cmp -s <("$wine" "$cross/src/tool/zrtool.exe" $listing) <("$native/src/tool/zrtool" $listing); then
        echo "zrtool.exe $listing: the same as on Linux"
    else
        echo "zrtool.exe $listing: differs from the native listing" >&2
        status=1
    fi
done
exit $status
