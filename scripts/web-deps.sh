#!/usr/bin/env bash
# Builds the C libraries of the browser build once: static WebAssembly SDL2,
# SDL2_ttf, freetype and harfbuzz, made with emscripten from Debian's source
# packages of the very versions the desktop build links (those of the -dev
# packages, installed or apt's candidates). The sources come through a private
# apt configuration that adds deb-src entries for the archives the machine's
# apt already uses, so no root is needed. Each set of versions is built into
# its own folder under $ZELVANE_WEB_CACHE (default ~/.cache/zelvane21/web-deps),
# named by them and by this script, whose options they are built with;
# later runs only print it. Progress goes to stderr, the prefix holding
# include/ and lib/ is the last line of stdout.
# Usage: prefix=$(scripts/web-deps.sh | tail -1)
set -euo pipefail
exec 3>&1 1>&2

die() {
    echo "web-deps: $*" >&2
    exit 1
}

command -v emcc >/dev/null || die "emcc not found: install the Debian package emscripten"
command -v dpkg-source >/dev/null ||
    die "dpkg-source not found: install the Debian package dpkg-dev (scripts/deps.sh test does)"

# Prints source=version of the source package a binary package was built
# from: the installed one's, else apt's candidate's.
source_of() {
    if [[ $(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null) == installed ]]; then
        dpkg-query -W -f='${source:Package}=${source:Version}' "$1"
        return
    fi
    apt-cache show --no-all-versions "$1" 2>/dev/null | awk '
        /^Package:/ { name = $2 }
        /^Version:/ { version = $2 }
        /^Source:/ { source = $2; if (NF > 2) source_version = substr($3, 2, length($3) - 2) }
        END { if (name) print (source ? source : name) "=" (source_version ? source_version : version) }'
}

sources=()
key=emscripten-$(emcc -dumpversion)
for package in libsdl2-dev libsdl2-ttf-dev libfreetype-dev libharfbuzz-dev; do
    srcpkg=$(source_of "$package")
    [[ -n $srcpkg ]] || die "$package is neither installed nor known to apt"
    sources+=("$srcpkg")
    key+=_${srcpkg/=/-}
done
key+=_script-$(sha256sum "$0" | cut -c1-12)
work=$(realpath -m "${ZELVANE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zelvane21/web-deps}/$key")
prefix=$work/prefix
stamp=$work/built

# One build at a time per set of versions; a waiting run then finds it done.
mkdir -p "$work"
exec 9>"$work/lock"
flock -n 9 || {
    echo "Waiting for the build running in $work"
    flock 9
}
if [[ -f $stamp ]]; then
    echo "$prefix" >&3
    exit 0
fi

# Writes deb-src twins of the machine's deb entries, in both formats, into
# the private apt folder $1.
write_deb_src_entries() {
    local list parts one_line deb822
    eval "$(apt-config shell list Dir::Etc::SourceList/f parts Dir::Etc::SourceParts/d)"
    shopt -s nullglob
    one_line=("$parts"*.list)
    deb822=("$parts"*.sources)
    shopt -u nullglob
    [[ -f $list ]] && one_line+=("$list")
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /dev/null "${one_line[@]}" >"$1/sources.list"
    awk 'BEGIN { RS = "" }
    {
        n = split($0, lines, "\n")
        deb = 0
        for (i = 1; i <= n; i++) {
            if (tolower(lines[i]) ~ /^types:/) {
                m = split(lines[i], types, /[ \t]+/)
                for (j = 2; j <= m; j++) if (types[j] == "deb") deb = 1
                lines[i] = "Types: deb-src"
            }
        }
        if (deb) {
            for (i = 1; i <= n; i++) print lines[i]
            print ""
        }
    }' /dev/null "${deb822[@]}" >"$1/sources.list.d/deb-src.sources"
}

# Downloads and unpacks, with Debian's patches applied, each source package
# not unpacked yet into $work/src/<source package>.
fetch_sources() {
    local missing=() srcpkg name version
    for srcpkg in "${sources[@]}"; do
        [[ -d $work/src/${srcpkg%%=*} ]] || missing+=("$srcpkg")
    done
    [[ ${#missing[@]} -eq 0 ]] && return

    apt_dir=$(mktemp -d)
    trap 'rm -rf "$apt_dir"' EXIT
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    write_deb_src_entries "$apt_dir"
    local apt=(apt-get -q
        -o "Dir::Etc::SourceList=$apt_dir/sources.list"
        -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
        -o "Dir::State::Lists=$apt_dir/lists"
        -o "Dir::Cache=$apt_dir/cache"
        -o APT::Sandbox::User=root)
    echo "Fetching ${missing[*]}"
    "${apt[@]}" update || echo "web-deps: apt-get update had errors, trying anyway" >&2
    mkdir -p "$work/download" "$work/src"
    (cd "$work/download" && "${apt[@]}" source --download-only "${missing[@]}")
    for srcpkg in "${missing[@]}"; do
        name=${srcpkg%%=*}
        version=${srcpkg#*=}
        rm -rf "$work/src/$name.part"
        dpkg-source --no-copy -x "$work/download/${name}_${version#*:}.dsc" "$work/src/$name.part"
        mv "$work/src/$name.part" "$work/src/$name"
    done
}

# Configures (again, from the kept cache), builds and installs into $prefix
# the CMake project of source package $1 with the options that follow.
cmake_build() {
    local name=$1
    shift
    echo "Building $name"
    emcmake cmake -S "$work/src/$name" -B "$work/build/$name" -G Ninja -Wno-dev --no-warn-unused-cli \
        -DCMAKE_BUILD_TYPE=Release \
        "-DCMAKE_C_FLAGS_RELEASE=$optimize -DNDEBUG" \
        "-DCMAKE_CXX_FLAGS_RELEASE=$optimize -DNDEBUG" \
        "-DCMAKE_INSTALL_PREFIX=$prefix" \
        "-DCMAKE_FIND_ROOT_PATH=$prefix" \
        -DBUILD_SHARED_LIBS=OFF \
        "$@"
    cmake --build "$work/build/$name" -j "$(nproc)"
    cmake --install "$work/build/$name"
}

# Video, events, surfaces, the software renderer, timers, RWops, and the
# joysticks with their game controller layer over the browser's Gamepad API;
# the game has its own main and runs single-threaded under ASYNCIFY.
build_sdl2() {
    cmake_build libsdl2 \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
        -DSDL_AUDIO=OFF -DSDL_JOYSTICK=ON -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
        -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF \
        -DSDL_FILESYSTEM=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF \
        -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_OFFSCREEN=OFF -DSDL_CCACHE=OFF
}

# The game's font is a plain TrueType file with bytecode hints, drawn
# anti-aliased: only the TrueType driver, the sfnt tables and the smooth
# renderer are registered (freetype's modules list, FT_CONFIG_MODULES_H), and
# the options for other fonts, compressed or variable ones are left out of
# its options (FT_CONFIG_OPTIONS_H). SDL2_ttf is built with the same headers.
write_freetype_config() {
    local config=$work/config options
    mkdir -p "$config"
    cat >"$config/zelvane-ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
    options='FT_CONFIG_OPTION_USE_LZW|FT_CONFIG_OPTION_USE_ZLIB|FT_CONFIG_OPTION_POSTSCRIPT_NAMES'
    options+='|FT_CONFIG_OPTION_ADOBE_GLYPH_LIST|FT_CONFIG_OPTION_MAC_FONTS'
    options+='|FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK|FT_CONFIG_OPTION_INCREMENTAL'
    options+='|FT_CONFIG_OPTION_SVG|TT_CONFIG_OPTION_EMBEDDED_BITMAPS|TT_CONFIG_OPTION_COLOR_LAYERS'
    options+='|TT_CONFIG_OPTION_POSTSCRIPT_NAMES|TT_CONFIG_OPTION_GX_VAR_SUPPORT|TT_CONFIG_OPTION_BDF'
    sed -E "s@^#define ($options)\b@/* & */@" "$work/src/freetype/include/freetype/config/ftoption.h" \
        >"$config/zelvane-ftoption.h"
    freetype_flags="-I$config '-DFT_CONFIG_MODULES_H=<zelvane-ftmodule.h>'"
    freetype_flags+=" '-DFT_CONFIG_OPTIONS_H=<zelvane-ftoption.h>'"
}

build_freetype() {
    cmake_build freetype \
        "-DCMAKE_C_FLAGS=$freetype_flags" \
        -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# The single-file build, over the freetype above, without threads. The text
# is laid out as Debian's SDL2_ttf lays it out, so this is harfbuzz's smallest
# configuration (HB_TINY: no CFF, AAT, colour, drawing, variations, names,
# metadata or debugging) but for what can move a glyph of a TrueType font with
# GPOS: hinting device tables and the legacy kerning and mark positioning.
build_harfbuzz() {
    cat >"$work/config/zelvane-hb-config.h" <<'CONFIG'
#undef HB_NO_HINTING
#undef HB_NO_LEGACY
CONFIG
    cmake_build harfbuzz \
        -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
        -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON \
        "-DCMAKE_CXX_FLAGS=-DHB_NO_MT -DHB_TINY $freetype_flags '-DHB_CONFIG_OVERRIDE_H=\"zelvane-hb-config.h\"'"
}

# Shaping through harfbuzz, like Debian's SDL2_ttf.
build_sdl2_ttf() {
    cmake_build libsdl2-ttf \
        "-DCMAKE_C_FLAGS=$freetype_flags" \
        -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
        -DCMAKE_POSITION_INDEPENDENT_CODE=OFF
}

# Smaller than -O2 once linked into the game, and optimised with it at the
# link (-flto): 16 KB less gzip.
optimize="-Oz -flto"
fetch_sources
write_freetype_config
build_sdl2
build_freetype
build_harfbuzz
build_sdl2_ttf
touch "$stamp"
echo "$prefix" >&3
