#!/usr/bin/env bash
# Takes the README's screenshots of the real program in a private X server
# (Xvfb): before a game, mid-game with cards on every pile, with the bomb card
# in hand, at Game Over, and the statistics of the session's games, at 192
# DPI (zoom 1) and 96 DPI (zoom 2), upright and sideways. The game is played with xdotool: each card in hand is told by
# its pixels against the build's card pictures, and the script keeps the
# piles' totals itself, so it places only where a card fits and knows when the
# game ends.
# Usage: take.sh BUILD_DIR [OUT_DIR]   (OUT_DIR defaults to this script's folder)
# Needs xvfb-run, xdotool and ImageMagick; optimises with optipng if present.
set -euo pipefail

if [[ -z ${ZELVANE_SHOTS_INNER:-} ]]; then
    if [[ $# -lt 1 || $# -gt 2 ]]; then
        echo "usage: $0 BUILD_DIR [OUT_DIR]" >&2
        exit 2
    fi
    exec xvfb-run -a -s "-screen 0 1280x1024x24" env ZELVANE_SHOTS_INNER=1 "$0" "$@"
fi

build=$(cd "$1" && pwd)
out=$(cd "${2:-$(dirname "$0")}" && pwd)
program=$build/zelvane21
[[ -x $program ]] || {
    echo "no program at $program: build the target zelvane21" >&2
    exit 1
}

# Picture numbers of the card libraries and the program's bomb card.
BACK=79
BOMB=61
# Deals before the search for the bomb card gives up: it comes one deal in a hundred.
BOMB_DEAL_LIMIT=800
# Games a session plays at most to get every pile three cards high (about
# one game in five does); after them the fullest board seen is kept.
MIDGAME_GAME_LIMIT=20

unset WAYLAND_DISPLAY
export SDL_VIDEODRIVER=x11

work=$(mktemp -d)
pid=
cleanup() {
    if [[ -n $pid ]]; then
        kill -KILL "$pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

die() {
    echo "take.sh: $*" >&2
    exit 1
}

raw_digest() {
    convert "$1" -depth 8 rgb:- | md5sum | cut -d ' ' -f 1
}

# The pictures a session may see in hand, by the digest of their pixels.
declare -A picture_of
load_pictures() {
    local size=$1 bomb=$2 file n
    picture_of=()
    for file in "$build/cards/$size"/card*.bmp; do
        n=${file##*/card}
        n=$((10#${n%.bmp}))
        picture_of[$(raw_digest "$file")]=$n
    done
    picture_of[$(raw_digest "$build/res/$bomb")]=$BOMB
    ((${#picture_of[@]} == 55)) || die "the card pictures under $build/cards/$size are incomplete"
}

# --- The window: geometry in window pixels, u of them to a pixel of the game's
# 96-DPI layout (u = dpi * zoom / 96).
u=0
zoom=0
landscape=0
nav=0
wid=

shot() {
    import -window "$wid" "$work/shot.png"
}

# A screenshot that no longer changes: a deal paints the hand first and the
# totals after it.
settled_shot() {
    local before now
    shot
    now=$(md5sum <"$work/shot.png")
    for _ in $(seq 20); do
        before=$now
        sleep 0.05
        shot
        now=$(md5sum <"$work/shot.png")
        [[ $now == "$before" ]] && return 0
    done
    die "the window kept changing"
}

colour_at() {
    convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info: | cut -c 1-6
}

hand_x() { ((landscape)) && echo $((265 * u)) || echo $((105 * u)); }
hand_y() { ((landscape)) && echo $((nav + 40 * u)) || echo $((nav + 200 * u)); }

# The picture in hand, or 0 when it is none of the known ones.
hand_picture() {
    local w=$((29 * u)) h=$((41 * u)) digest
    digest=$(convert "$work/shot.png" -crop "${w}x${h}+$(hand_x)+$(hand_y)" +repage \
        -sample "$((w / zoom))x$((h / zoom))!" -depth 8 rgb:- | md5sum | cut -d ' ' -f 1)
    echo "${picture_of[$digest]:-0}"
}

# The navigation bar's "ok" makes way for an alert's caption while one is up.
alert_up() {
    [[ $(colour_at $((WIDTH - 5 * u)) $((13 * u))) != FFFFFF ]]
}

click() {
    xdotool mousemove --window "$wid" "$1" "$2" click 1
}

click_pile() { click $(((30 + 45 * $1) * u)) $((nav + 100 * u)); }
# The bar's buttons are found near the middle of their labels and pictures.
click_new_game() { click $((102 * u)) $((HEIGHT - 13 * u)); }

# File, then Exit: the lowest item of the menu that opens above the bar.
exit_program() {
    click $((17 * u)) $((HEIGHT - 13 * u))
    sleep 0.3
    click $((50 * u)) $((HEIGHT - 37 * u))
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && die "the program did not end within 5 s of File > Exit"
    wait "$pid" || die "the program exited with $?"
    pid=
}

# Waits up to two seconds for the picture in hand to be another than $1; the
# same picture can come twice (a bomb after a bomb), so running out is no error.
await_deal() {
    for _ in $(seq 20); do
        shot
        [[ $(hand_picture) != "$1" ]] && return 0
        sleep 0.1
    done
}

# Enter dismisses alerts ("Game Over!", then maybe "New High Score!") until
# none is up and the card back is in hand again.
dismiss_alerts() {
    for _ in $(seq 50); do
        settled_shot
        if alert_up; then
            xdotool key Return
        elif [[ $(hand_picture) == "$BACK" ]]; then
            return 0
        fi
        sleep 0.1
    done
    die "the alerts at the game's end did not go"
}

# --- The game as the script keeps it, after engine/Placement.cpp's rules.
total=()
soft=()
count=()

new_board() {
    total=(0 0 0 0 0)
    soft=(0 0 0 0 0)
    count=(0 0 0 0 0)
}

value_of() {
    local rank=$((($1 - 1) % 13 + 1))
    echo $((rank > 10 ? 10 : rank))
}

# Whether a card of value $2 fits on pile $1; sets fit_total and fit_soft.
fits() {
    local t=$((total[$1] + $2)) s=${soft[$1]}
    if (($2 == 1)); then
        t=$((t + 10))
        s=$((s + 1))
    fi
    if ((t > 21 && s > 0)); then
        t=$((t - 10))
        s=$((s - 1))
    fi
    fit_total=$t
    fit_soft=$s
    ((t <= 21))
}

# The pile for the card in hand, or -1 when none takes it. The bomb goes
# where it scores most. In a game that fills the piles, a card goes where
# it does not complete a pile (21 or a fifth card clear it) and leaves the
# pile nearest 7 a card, which keeps room for more; otherwise it goes where
# it makes 21, or else on the lowest total.
choose_pile() {
    local card=$1 best=-1 best_rank=0 k rank v aim
    if ((card == BOMB)); then
        best=0
        for k in 1 2 3 4; do
            ((total[k] > total[best])) && best=$k
        done
        echo $best
        return
    fi
    v=$(value_of "$card")
    for k in 0 1 2 3 4; do
        fits "$k" "$v" || continue
        if ((filling)); then
            aim=$((7 * (count[k] + 1) - fit_total))
            rank=$((aim < 0 ? -aim : aim))
            ((fit_total == 21 || count[k] == 4)) && rank=$((rank + 1000))
        else
            rank=$fit_total
            ((fit_total == 21)) && rank=0
        fi
        if ((best < 0 || rank < best_rank)); then
            best=$k
            best_rank=$rank
        fi
    done
    echo $best
}

place() {
    local k=$1 card=$2
    if ((card == BOMB)); then
        total[k]=0
        soft[k]=0
        count[k]=0
        return
    fi
    fits "$k" "$(value_of "$card")"
    total[k]=$fit_total
    soft[k]=$fit_soft
    count[k]=$((count[k] + 1))
    if ((fit_total == 21 || count[k] == 5)); then
        total[k]=0
        soft[k]=0
        count[k]=0
    fi
}

# How full the piles are: the lowest pile's cards, then all cards on the board.
fullness() {
    local least=${count[0]} all=0 k
    for k in 0 1 2 3 4; do
        ((count[k] < least)) && least=${count[k]}
        all=$((all + count[k]))
    done
    echo $((least * 100 + all))
}

# Options, then Statistics, the second item of its menu; the shot once the
# record's dialog is up, then Escape closes it.
statistics_shot() {
    click $((60 * u)) $((HEIGHT - 13 * u))
    sleep 0.3
    click $((97 * u)) $((HEIGHT - 82 * u))
    sleep 0.5
    settled_shot
    save "$1" statistics
    xdotool key --window "$wid" Escape
    sleep 0.3
}

# --- A session: the program started on a device, the wanted shots taken.
declare -A wanted
deals=0
fullest=0
# Whether this game is played to fill the piles, not for points.
filling=0

save() {
    cp "$work/shot.png" "$out/$1-$2.png"
    unset "wanted[$2]"
    echo "saved $1-$2.png"
}

# Plays one game from New Game to its end, saving what is wanted on the way.
play_game() {
    local name=$1 card k
    new_board
    [[ -v wanted[midgame] ]] && filling=1 || filling=0
    click_new_game
    await_deal "$BACK"
    while true; do
        settled_shot
        card=$(hand_picture)
        ((card != 0 && card != BACK)) || die "an unknown picture is in hand"
        [[ $card == "$BOMB" && -v wanted[bomb] ]] && save "$name" bomb
        k=$(choose_pile "$card")
        if ((k < 0)); then
            # The engine showed "Game Over!" as it dealt this card.
            for _ in $(seq 20); do
                alert_up && break
                sleep 0.1
                settled_shot
            done
            alert_up || die "no alert at the game's end"
            # The end of a game played for points shows a score.
            ((!filling)) && [[ -v wanted[gameover] ]] && save "$name" gameover
            dismiss_alerts
            return
        fi
        if [[ -v wanted[midgame] ]]; then
            if (($(fullness) >= 300)); then
                save "$name" midgame
            elif (($(fullness) > fullest)); then
                fullest=$(fullness)
                cp "$work/shot.png" "$work/fullest.png"
            fi
        fi
        ((${#wanted[@]} == 0)) && return
        place "$k" "$card"
        click_pile "$k"
        deals=$((deals + 1))
        await_deal "$card"
    done
}

# session NAME DPI ORIENTATION ZOOM SHOT...: SHOT is start, midgame, bomb,
# gameover or statistics, the last taken once the others are.
session() {
    local name=$1 dpi=$2 orientation=$3 games=0 statistics=0
    zoom=$4
    shift 4
    wanted=()
    local s
    for s in "$@"; do
        if [[ $s == statistics ]]; then
            statistics=1
        else
            wanted[$s]=1
        fi
    done
    u=$((dpi * zoom / 96))
    nav=$((26 * u))
    [[ $orientation == landscape ]] && landscape=1 || landscape=0
    if ((dpi == 192)); then
        load_pictures 58x82 bomb58.bmp
    else
        load_pictures 29x41 bomb29.bmp
    fi

    XDG_DATA_HOME=$work/data-$name XDG_CONFIG_HOME=$work/config-$name \
        "$program" --dpi="$dpi" --"$orientation" --zoom="$zoom" >"$work/out" 2>&1 &
    pid=$!
    wid=$(timeout 10 xdotool search --sync --onlyvisible --pid "$pid" --name "Zelvane 21" |
        head -n 1) || die "no window appeared for $name"
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    xdotool windowfocus --sync "$wid"
    settled_shot
    [[ $(hand_picture) == "$BACK" ]] || die "$name: no card back in hand at the start"
    [[ -v wanted[start] ]] && save "$name" start

    deals=0
    fullest=0
    while ((${#wanted[@]} > 0)); do
        if [[ -v wanted[midgame] ]] && ((games >= MIDGAME_GAME_LIMIT)); then
            echo "$name: no game with three cards on every pile in $games games: the fullest board kept"
            cp "$work/fullest.png" "$work/shot.png"
            save "$name" midgame
        fi
        if [[ -v wanted[bomb] ]] && ((deals >= BOMB_DEAL_LIMIT)); then
            echo "$name: no bomb card in $deals deals: no bomb shot"
            unset "wanted[bomb]"
        fi
        ((${#wanted[@]} == 0)) && break
        play_game "$name"
        games=$((games + 1))
    done
    ((statistics)) && statistics_shot "$name"
    exit_program
}

session 192dpi-portrait 192 portrait 1 start midgame bomb gameover statistics
session 192dpi-landscape 192 landscape 1 start midgame
session 96dpi-portrait 96 portrait 2 midgame statistics
session 96dpi-landscape 96 landscape 2 gameover

if command -v optipng >/dev/null; then
    optipng -quiet -o5 "$out"/*.png
fi
