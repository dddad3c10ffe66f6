"""Every picture the game loads, by resource path, with the function that
draws it.  tools/art/generate writes them all; tools/art/list-paths prints
the paths, so a test can check that each one exists."""

from . import chara, oden, balloons, system

GUESTS = range(9)           # guest ids 0..8
LEVELS = range(1, 5)        # PopLevel LV1..LV4
FOODS = range(1, 19)        # food ids 1..18
SPRITES = range(0, 19)      # purchase sprite numbers 0..18
TOPICS = range(7)           # BalloonType 0..6
ENDINGS = range(1, 12)      # guest g's ending is g + 1; 10 and 11 are the main endings
CHARA_SPRITE_PER = 4


def guest_card_path(gid, level):
    group = gid // CHARA_SPRITE_PER + 1
    index = level + CHARA_SPRITE_PER * (gid % CHARA_SPRITE_PER)
    return "Textures/chara/ch2_%02d_%02d" % (group, index)


def _families():
    for g in GUESTS:
        for lv in LEVELS:
            yield "Textures/chara/ch1_%02d_%02d" % (g + 1, lv), (chara.counter, g, lv)
            yield guest_card_path(g, lv), (chara.card, g, lv)
    yield "Textures/chara/ch3_00", (chara.review_cleared,)
    for g in range(-1, 9):
        yield "Textures/chara/ch4_%02d" % (g + 1), (chara.diary_icon, g)
        yield "Textures/chara/ch5_%02d" % (g + 1), (chara.lock_cell, g)
    for t in TOPICS:
        yield "Textures/balloon/balloon%02d" % t, (balloons.balloon, t)
        yield "Textures/balloon/textindex%02d" % t, (balloons.title_frame, t)
    yield "Textures/balloon/balloonxx", (balloons.spoiled,)
    for sp in SPRITES:
        yield "Textures/oden/od0_01_%02d" % sp, (oden.button, sp, True)
        yield "Textures/oden/od0_02_%02d" % sp, (oden.button, sp, False)
        yield "Textures/oden/od3_%02d" % sp, (oden.slot, sp)
    for f in FOODS:
        yield "Textures/oden/od1_%02d_01" % f, (oden.pot_piece, f, False)
        yield "Textures/oden/od1_%02d_02" % f, (oden.pot_piece, f, True)
        yield "Textures/oden/od2_01_%02d" % f, (oden.plate, f)
    for n in LEVELS:
        yield "Textures/system/level_%02d" % n, (system.level_gauge, n)
    yield "Textures/system/mark01", (system.badge_new,)
    yield "Textures/system/mark02", (system.badge_complete,)
    yield "Textures/system/mark03", (system.badge_alert,)


def _scene():
    from . import ui, bg, ads
    for name, fn in ui.PICTURES + bg.PICTURES + ads.PICTURES:
        yield name, (fn,)
    # A locale's picture replaces the one of the same path for that language.
    for lang, name, fn in ui.LOCALE_PICTURES + ads.LOCALE_PICTURES:
        yield "locale/%s/%s" % (lang, name), (fn,)


def pictures():
    """(resource path, (function, args...)) for every picture, in order."""
    seen = {}
    for path, job in list(_families()) + list(_scene()):
        if path in seen:
            raise ValueError("drawn twice: " + path)
        seen[path] = job
    return list(seen.items())
