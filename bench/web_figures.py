#!/usr/bin/python3
"""Figures of the browser build, measured in headless Chromium on loopback:
sizes (wasm and package, raw and gzip), a headless battle in the page against the native game,
the stage-1 battle windowed on software WebGL (game seconds per wall second, frame-time median),
and the first menu frame after navigation.

  bench/web_figures.py [--page build/web/page] [--native build/release/oakwarden] [--repeat 3]

Build first: scripts/web --build-only and the release (or ci) preset."""
import argparse
import gzip
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, 'tests', 'web'))
import run_browser_tests as web  # noqa: E402

BATTLE = ['--headless', '--seed', '1', '--scene', 'GamePlay', '--until', 'battle-end']
WINDOWED = ['--seed', '1', '--scene', 'LoadingGamePlay', '--stage', '0', '--team', '0,-1,-1,-1', '--autoplay',
            '--until', 'battle-end']


def sizes(page):
    out = {}
    total_raw = total_gz = 0
    for name in sorted(os.listdir(page)):
        path = os.path.join(page, name)
        data = open(path, 'rb').read()
        gz = len(gzip.compress(data, 9))
        total_raw += len(data)
        total_gz += gz
        out[name] = (len(data), gz)
    return out, total_raw, total_gz


def page_run_ms(browser, url):
    browser.get(url)
    web.wait_exit(browser)
    return browser.execute_script('return Module.oakTimes')


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument('--page', default=os.path.join(ROOT, 'build/web/page'))
    p.add_argument('--native', default=os.path.join(ROOT, 'build/release/oakwarden'))
    p.add_argument('--repeat', type=int, default=3)
    a = p.parse_args()
    if not os.path.exists(a.native):
        a.native = os.path.join(ROOT, 'build/ci/oakwarden')

    files, raw, gz = sizes(a.page)
    mb = 1024 * 1024
    for name in ('oakwarden.wasm', 'oakwarden.data', 'oakwarden.js'):
        r, g = files[name]
        print(f'{name:18} {r / mb:6.2f} MB raw  {g / mb:5.2f} MB gzip')
    print(f'{"whole page":18} {raw / mb:6.2f} MB raw  {gz / mb:5.2f} MB gzip')

    native = []
    for _ in range(a.repeat):
        with tempfile.TemporaryDirectory() as d:
            start = time.perf_counter()
            subprocess.run([a.native] + BATTLE + ['--data-dir', d], check=True, capture_output=True)
            native.append(time.perf_counter() - start)

    profile = tempfile.mkdtemp(prefix='oak-bench-')
    server = web.Server(a.page)
    browser = web.start_browser(profile)
    try:
        in_page = []
        for _ in range(a.repeat):
            t = page_run_ms(browser, web.page_url(server.url, BATTLE + ['--data-dir', '/tmp/d']))
            in_page.append((t['exit'] - t['main']) / 1000)
        nat, pg = statistics.median(native), statistics.median(in_page)
        print(f'headless battle    native {nat:.3f} s  page {pg:.3f} s  ({pg / nat:.2f} x)')

        t = page_run_ms(browser, web.page_url(server.url, WINDOWED + ['--data-dir', '/tmp/d', '--report', '/tmp/r.json']))
        wall = (t['exit'] - t['firstFrame']) / 1000
        game = json.loads(web.report_text(browser))['battle']['gameSeconds']
        gaps = sorted(t['frameGaps'])
        print(f'windowed battle    {game:.1f} game s in {wall:.1f} wall s  ({game / wall:.2f} game s per s), '
              f'frame time median {statistics.median(gaps):.1f} ms')
        firsts = []
        for _ in range(a.repeat):
            t = page_run_ms(browser, web.page_url(server.url, ['--frames', '30', '--data-dir', '/tmp/d']))
            firsts.append(t['firstFrame'] / 1000)
        print(f'first menu frame   {statistics.median(firsts):.2f} s after navigation')
    finally:
        browser.quit()
        server.stop()
    return 0


if __name__ == '__main__':
    sys.exit(main())
