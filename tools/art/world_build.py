#!/usr/bin/env python3
"""Regenerate all stage-world art (stage, enemy, fx, coin) and, with
--preview [dir], render contact sheets to check it by eye.

    python3 tools/art/world_build.py [--preview [out_dir]]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import world_coin  # noqa: E402
import world_enemy  # noqa: E402
import world_fx  # noqa: E402
import world_stage  # noqa: E402


def main(argv):
    for mod in (world_stage, world_enemy, world_fx, world_coin):
        mod.build()
    if '--preview' in argv:
        import world_preview
        i = argv.index('--preview')
        out = argv[i + 1] if len(argv) > i + 1 else None
        sys.argv = ['world_preview.py'] + ([out] if out else [])
        _, made, _ = world_preview.main()
        print('\n'.join(made))


if __name__ == '__main__':
    main(sys.argv[1:])
