#!/bin/sh
# Installs the Debian packages the build needs, and only those that are missing.
set -e
need=""
# openscad-testing-data and librecad-data: DXF drawings of other CAD programs
# that the DXF reader's tests replay.
# ghostscript and hp2xx: renderers that read back the plot files the drivers write.
# libpng-dev: the virtual display writes its graphics windows as PNG files.
# python3-ezdxf: writes the DXF drawings of the READ DXF tests and the example
# (tests/dxf/fixtures/make_fixtures.py; the drawings are kept in the tree).
# libreoffice-impress: reads the binary CGM files back (its CGM import belongs
# to Impress; Draw alone refuses CGM), for the one test that converts one.
# lld: links the large test programs in half the time of GNU ld.
# gmsh: meshes the same plate as bench/plate_mesh_bench, whose figures compare
# the two in one run (the build and the tests do not need it).
# libsdl2-dev: at a display the screen driver's windows are shown in real
# X11 windows made with SDL2.
# xvfb, xdotool, x11-apps: the real-window tests start their own virtual X
# server (Xvfb), type into and close its windows (xdotool) and take its
# screenshots (xwd).
# clang and libclang-rt-14-dev (its libFuzzer and sanitizer runtimes, only
# recommended by clang): `make fuzz` and the clang build.
for pkg in g++ gfortran cmake ninja-build make lld googletest libgtest-dev libgmock-dev libbenchmark-dev \
           openscad-testing-data librecad-data ghostscript hp2xx libpng-dev python3-ezdxf libreoffice-impress gmsh \
           libsdl2-dev xvfb xdotool x11-apps clang libclang-rt-14-dev; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    need="$need $pkg"
  fi
done
[ -z "$need" ] && exit 0
echo "installing:$need"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends $need
