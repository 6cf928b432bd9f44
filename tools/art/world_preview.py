#!/usr/bin/env python3
"""Contact sheets for the stage-world art.

Renders every sprite with rsvg-convert (which also proves each file renders)
and lays the PNGs out on preview SVG sheets, rendered to PNG in the output
directory (default: build-art-preview/ at the repo root; keep it out of
commits, or pass a directory elsewhere).

    python3 tools/art/world_preview.py [out_dir]
"""

import base64
import os
import subprocess
import sys
import tempfile

from world_common import ART, f

# Suggested per-theme panel tints (multiply), mirrored in stage/MANIFEST.md.
THEME_TINTS = {
    0: ['#ffffff', '#dfe6ff', '#cfe3d8', '#f2e2c8'],
    1: ['#ffffff', '#ffe1c8', '#f4d6dc', '#e6dcff'],
    2: ['#ffffff', '#ffd0c0', '#f0c8a8', '#e8d8b8'],
}


def render(rel, tmp, scale=1.0):
    src = os.path.join(ART, rel + '.svg')
    dst = os.path.join(tmp, rel.replace('/', '__') + '.png')
    cmd = ['rsvg-convert', src, '-o', dst]
    if scale != 1.0:
        cmd[1:1] = ['-z', '%.3f' % scale]
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0 or not os.path.exists(dst) or os.path.getsize(dst) == 0:
        raise SystemExit('%s.svg does not render: %s' % (rel, r.stderr.strip()))
    return dst


def size_of(rel):
    with open(os.path.join(ART, rel + '.svg'), encoding='utf-8') as fh:
        head = fh.read(600)
    import re
    w = int(re.search(r'width="(\d+)"', head).group(1))
    h = int(re.search(r'height="(\d+)"', head).group(1))
    return w, h


class Sheet:
    def __init__(self, w, h, bg='#1f2a5a'):
        self.w, self.h = w, h
        self.items = ['<rect width="%d" height="%d" fill="%s"/>' % (w, h, bg)]
        self.defs = []

    def img(self, png, x, y, w, h, extra=''):
        with open(png, 'rb') as fh:
            data = base64.b64encode(fh.read()).decode('ascii')
        self.items.append('<image x="%s" y="%s" width="%s" height="%s" xlink:href="data:image/png;base64,%s"%s/>'
                          % (f(x), f(y), f(w), f(h), data, extra))

    def rect(self, x, y, w, h, color, extra=''):
        self.items.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"%s/>' % (f(x), f(y), f(w), f(h), color, extra))

    def tint_filter(self, fid, hexcol):
        r, g, b = (int(hexcol[i:i + 2], 16) / 255.0 for i in (1, 3, 5))
        self.defs.append('<filter id="%s"><feColorMatrix type="matrix" values="%.3f 0 0 0 0 0 %.3f 0 0 0 0 0 %.3f 0 0 '
                         '0 0 0 1 0"/></filter>' % (fid, r, g, b))

    def save(self, path, width=None):
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" '
               'height="%d"><defs>%s</defs>%s</svg>' % (self.w, self.h, ''.join(self.defs), ''.join(self.items)))
        spath = path[:-4] + '.svg'
        with open(spath, 'w') as fh:
            fh.write(svg)
        cmd = ['rsvg-convert', spath, '-o', path]
        if width:
            cmd[1:1] = ['-w', str(width)]
        subprocess.run(cmd, check=True)
        os.remove(spath)
        return path


def grid(names, tmp, cols, cell_w, cell_h, bg, scale=1.0, pad=16, checker=False):
    rows = (len(names) + cols - 1) // cols
    sh = Sheet(cols * (cell_w + pad) + pad, rows * (cell_h + pad) + pad, bg)
    for i, n in enumerate(names):
        w, h = size_of(n)
        s = min(scale, cell_w / float(w), cell_h / float(h))
        w, h = w * s, h * s
        x = pad + (i % cols) * (cell_w + pad) + (cell_w - w) / 2
        y = pad + (i // cols) * (cell_h + pad) + (cell_h - h) / 2
        sh.rect(x, y, w, h, '#000000', ' opacity="0.12"')
        sh.img(render(n, tmp), x, y, w, h)
    return sh


POSES = [('idle', 4), ('die', 4), ('jump', 3), ('throw', 5)]


def stage_sheet(theme, tmp):
    """A mock-up of one area: background, tinted leaves of one set, stairs,
    five enemies on their mounts (one golden), a lantern and the rope."""
    sh = Sheet(1920, 1080 + 20 + 400, '#000000')
    sh.img(render('stage/bg_%d' % theme, tmp), 0, 0, 1920, 1080)
    sh.img(render('stage/bg_far_%d' % theme, tmp), 0, 1100, 1600, 333)
    sh.img(render('stage/bg_far_%d' % theme, tmp), 1600, 1100, 1600, 333)
    set_no = (theme + 1) % 4 if theme else 0
    sh.tint_filter('t', THEME_TINTS[theme][1])
    x0 = (1920 - (5 * 250 + 240)) / 2
    top = 300
    for i in range(6):
        sh.img(render('stage/panel_%d_%d' % (set_no, i), tmp), x0 + i * 250, top, 240, 440, ' filter="url(#t)"')
    for i in range(6):
        sh.img(render('stage/stair_%s%d' % ('lit_' if i == 2 else '', theme), tmp), x0 + i * 250 - 10, top + 220 + 205 - 35, 260, 70)
    for i in range(1, 6):
        cx = x0 + i * 250 + 120
        feet = top + 220 + 105
        sh.img(render('enemy/shadow', tmp), cx - 70, feet - 15, 140, 30)
        var = 'gold' if i == 3 else 'normal'
        pose = 'throw' if i == 5 else 'idle'
        n = dict(POSES)[pose]
        for k in range(n):
            sh.img(render('enemy/%s/%s_%d' % (var, pose, k), tmp), cx - 90, feet - 220, 180, 220)
    sh.img(render('stage/frame_3', tmp), x0 + 100, top - 40, 300, 40)
    sh.img(render('stage/frame_2', tmp), x0 + 700, top - 60, 400, 60)
    sh.img(render('stage/frame_0', tmp), x0 + 1300, top - 120, 80, 140)
    sh.img(render('stage/scroll_lit_0', tmp), x0 + 20, top + 470, 140, 90)
    sh.img(render('fx/slash_trail', tmp), x0 + 300, top + 240, 512, 48)
    return sh


def enemy_sheet(tmp):
    cell = 200
    sh = Sheet(8 * cell + 20, 3 * 240 + 20, '#1f2a5a')
    sh.rect(0, 250, 8 * cell + 20, 240, '#efe6d2')
    sh.rect(0, 490, 8 * cell + 20, 250, '#3a0c1a')
    for v, var in enumerate(('normal', 'gold')):
        for p, (name, n) in enumerate(POSES):
            for row in range(3):
                x, y = 10 + (v * 4 + p) * cell, 10 + row * 245
                for k in range(n):
                    sh.img(render('enemy/%s/%s_%d' % (var, name, k), tmp), x, y, 180, 220)
    return sh


def parts_sheet(tmp):
    """Every part on its own, pose by pose, to check the splits and overlaps."""
    sh = Sheet(5 * 200 + 20, 4 * 240 + 20, '#8a8fb0')
    for p, (name, n) in enumerate(POSES):
        for k in range(n):
            x, y = 10 + k * 200, 10 + p * 240
            sh.rect(x, y, 180, 220, '#ffffff', ' opacity="0.25"')
            sh.img(render('enemy/oni_0/normal/%s_%d' % (name, k), tmp), x, y, 180, 220)
    return sh


def main():
    out = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ART, '..', '..', 'build-art-preview'))
    os.makedirs(out, exist_ok=True)
    tmp = tempfile.mkdtemp(prefix='world_preview_')
    made = []

    # every file must render, even the ones not shown on a sheet
    count = 0
    for folder in ('stage', 'enemy', 'fx', 'coin'):
        for dirpath, _, files in os.walk(os.path.join(ART, folder)):
            for fn in sorted(files):
                if fn.endswith('.svg'):
                    render(os.path.relpath(os.path.join(dirpath, fn), ART)[:-4], tmp)
                    count += 1
    made.append('%d sprites render' % count)

    for theme in range(3):
        made.append(stage_sheet(theme, tmp).save(os.path.join(out, 'world_theme_%d.png' % theme), 1280))

    sh = Sheet(5 * 250 + 240 + 40, 4 * 2 * 460 + 20, '#1f2a5a')
    for s in range(4):
        fid = 'ts%d' % s
        sh.tint_filter(fid, THEME_TINTS[s % 3][1 + s % 3])
        for t in range(2):
            for i in range(6):
                sh.img(render('stage/panel_%d_%d' % (s, i), tmp), 20 + i * 250, 20 + (2 * s + t) * 460, 240, 440,
                       ' filter="url(#%s)"' % fid if t else '')
    made.append(sh.save(os.path.join(out, 'world_panels.png'), 1200))

    made.append(enemy_sheet(tmp).save(os.path.join(out, 'world_enemies.png')))
    made.append(parts_sheet(tmp).save(os.path.join(out, 'world_enemy_parts.png')))

    small = (['stage/stair_%d' % k for k in range(3)] + ['stage/stair_lit_%d' % k for k in range(3)] +
             ['stage/frame_%d' % k for k in range(4)] + ['stage/scroll_0', 'stage/scroll_lit_0'] +
             ['coin/coin_%d' % k for k in range(6)] + ['coin/sparkle', 'coin/gold_box', 'coin/gold_box_open',
                                                       'enemy/boom', 'enemy/shadow'] +
             ['fx/slash_trail', 'fx/hit_spark'] + ['fx/ink_splash_%d' % k for k in range(3)] +
             ['fx/leaf_%d' % k for k in range(3)] + ['fx/fever_ki', 'fx/fade', 'fx/moon_flash'])
    made.append(grid(small, tmp, 6, 420, 320, '#1f2a5a', scale=1.0).save(os.path.join(out, 'world_props.png'), 1600))
    made.append(grid(['fx/varko_arc_%d' % k for k in range(6)], tmp, 2, 1200, 500, '#1f2a5a')
                .save(os.path.join(out, 'world_varko.png'), 1400))
    return out, made, tmp


if __name__ == '__main__':
    o, m, _ = main()
    print('\n'.join(m))
