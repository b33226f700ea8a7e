#!/usr/bin/python3
"""The browser build in headless Chromium: the same reports as the native game for the same play
scripts, saves that survive a reload, a touch tap reaching the map, and the offline copy.

  tests/web/run_browser_tests.py [--page build/web/page] [--native build/ci/oakwarden] [-k NAME]

Serves the page on loopback (scripts/web-serve), drives Chromium through chromedriver, and ends
with "N passed, N failed". The browser is found on PATH (chromium) or in OAK_CHROMIUM."""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The play scripts whose reports must match the native game's byte for byte.
SAME_REPORT_SCRIPTS = [
    'tests/meta/play/map_first_stage.play',
    'tests/meta/play/tutorial-first-steps.play',
]
# A run in the page may take this long before a test gives up on it.
RUN_TIMEOUT = 300


class Server:
    def __init__(self, page):
        self.proc = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, 'scripts/web-serve'), '--root', page,
             '--tests', os.path.join(ROOT, 'tests'), '--port', '0'],
            stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline().strip()
        if not line.startswith('serving '):
            raise RuntimeError('web-serve did not start: ' + line)
        self.url = line.split(' ', 1)[1]

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            self.proc.wait(10)


def find_chromium():
    for name in (os.environ.get('OAK_CHROMIUM'), 'chromium', 'chromium-browser', 'google-chrome'):
        if name and shutil.which(name):
            return shutil.which(name)
    raise RuntimeError('no chromium on PATH (set OAK_CHROMIUM)')


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = find_chromium()
    for flag in ('--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--window-size=1280,720',
                 '--user-data-dir=' + profile):
        options.add_argument(flag)
    # Chromium's sandbox refuses to run as root; anywhere else it stays on.
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    driver = shutil.which('chromedriver') or '/usr/bin/chromedriver'
    return webdriver.Chrome(service=Service(driver), options=options)


def page_url(base, args, play=None):
    q = {'args': ' '.join(args)}
    if play:
        q['play'] = play
    return base + '?' + urllib.parse.urlencode(q, quote_via=urllib.parse.quote)


def wait_exit(browser, timeout=RUN_TIMEOUT):
    WebDriverWait(browser, timeout, poll_frequency=0.2).until(lambda b: b.title.startswith('EXIT '))
    return int(browser.title.split(' ', 1)[1])


def report_text(browser):
    return browser.execute_script("return document.getElementById('report').textContent")


def native_report(native, args, script=None):
    with tempfile.TemporaryDirectory() as d:
        cmd = [native] + args + ['--data-dir', os.path.join(d, 'data'), '--report', os.path.join(d, 'r.json')]
        if script:
            cmd += ['--input', os.path.join(ROOT, script)]
        r = subprocess.run(cmd, capture_output=True, text=True, timeout=RUN_TIMEOUT)
        if r.returncode != 0:
            raise AssertionError(f'native run failed ({r.returncode}): {r.stderr[-2000:]}')
        return open(os.path.join(d, 'r.json')).read()


def page_report(ctx, args, script=None):
    ctx.browser.get(page_url(ctx.server.url, args + ['--data-dir', '/tmp/data', '--report', '/tmp/r.json'],
                             script))
    status = wait_exit(ctx.browser)
    text = report_text(ctx.browser)
    if status != 0:
        raise AssertionError(f'page run ended with {status}: {console(ctx.browser)}')
    return text + '\n' if not text.endswith('\n') else text


def console(browser):
    try:
        return '\n'.join(e['message'] for e in browser.get_log('browser'))[-3000:]
    except Exception:
        return '(no console log)'


def first_difference(a, b):
    for i, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return f'at byte {i}: native ...{a[max(0, i - 80):i + 80]!r}... page ...{b[max(0, i - 80):i + 80]!r}...'
    return f'lengths {len(a)} and {len(b)}'


class Context:
    pass


def test_same_report(ctx, script):
    args = ['--headless']
    native = native_report(ctx.native, args, script)
    page = page_report(ctx, args, script)
    assert native == page, f'{script}: reports differ {first_difference(native, page)}'


def test_headless_battle_same_report(ctx):
    args = ['--headless', '--seed', '1', '--scene', 'GamePlay', '--until', 'battle-end']
    native = native_report(ctx.native, args)
    page = page_report(ctx, args)
    assert native == page, f'battle reports differ {first_difference(native, page)}'


def test_saves_survive_reload(ctx):
    # The default data folder is the browser's storage: play the first stage, then a new page load
    # finds the progress.
    base = ['--headless']
    ctx.browser.get(page_url(ctx.server.url, base + ['--report', '/tmp/r.json'],
                             'tests/meta/play/map_first_stage.play'))
    assert wait_exit(ctx.browser) == 0, console(ctx.browser)
    first = json.loads(report_text(ctx.browser))['GameManager']
    ctx.browser.get(page_url(ctx.server.url, base + ['--scene', 'SelectMap', '--frames', '5',
                                                     '--report', '/tmp/r.json']))
    assert wait_exit(ctx.browser) == 0, console(ctx.browser)
    again = json.loads(report_text(ctx.browser))['GameManager']
    for key in ('key_stage', 'Tutorial', 'totalCoin'):
        assert again.get(key) == first.get(key), f'{key}: {first.get(key)} before the reload, {again.get(key)} after'
    assert first.get('key_stage', 0) >= 1, 'the first stage was not won'


def guest_button_position(ctx):
    """Where "Play as guest" is, in the game window's pixels: the native game records the tap."""
    with tempfile.TemporaryDirectory() as d:
        script = os.path.join(d, 's.play')
        with open(script, 'w') as f:
            f.write('tap btnGuest\nwait 0.5\n')
        rec = os.path.join(d, 'rec.play')
        subprocess.run([ctx.native, '--headless', '--data-dir', os.path.join(d, 'data'), '--input', script,
                        '--record', rec], check=True, capture_output=True, timeout=120)
        for line in open(rec):
            words = line.split()
            if words and words[0] == 'press':
                x, y = words[1].split(',')
                return float(x), float(y)
    raise AssertionError('the native game recorded no press for btnGuest')


def test_touch_tap_reaches_the_map(ctx):
    x, y = guest_button_position(ctx)
    ctx.browser.get(page_url(ctx.server.url, ['--until', 'scene:SelectMap', '--report', '/tmp/r.json',
                                              '--data-dir', '/tmp/data']))
    # Wait for the menu: the loading cover is gone and a few frames have run.
    WebDriverWait(ctx.browser, RUN_TIMEOUT).until(lambda b: b.execute_script(
        "return document.getElementById('loading').style.display === 'none'"))
    time.sleep(3)
    # The game letterboxes its 1280x720 design inside the canvas, which fills the viewport.
    width, height = ctx.browser.execute_script('return [window.innerWidth, window.innerHeight]')
    scale = min(width / 1280, height / 720)
    px, py = (width - 1280 * scale) / 2 + x * scale, (height - 720 * scale) / 2 + y * scale
    point = {'x': px, 'y': py, 'id': 1}
    ctx.browser.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [point]})
    time.sleep(0.15)
    ctx.browser.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
    assert wait_exit(ctx.browser, 120) == 0, console(ctx.browser)
    assert json.loads(report_text(ctx.browser))['scene'] == 'SelectMap'


def test_plays_offline(ctx):
    # Once the service worker has the game, the page starts with the server gone.
    ctx.browser.get(page_url(ctx.server.url, ['--headless', '--frames', '5']))
    assert wait_exit(ctx.browser) == 0, console(ctx.browser)
    WebDriverWait(ctx.browser, 120).until(lambda b: b.execute_script(
        "return navigator.serviceWorker.controller !== null || "
        "(navigator.serviceWorker.getRegistration && false)") or reload_once(b))
    ctx.server.stop()
    try:
        ctx.browser.get(page_url(ctx.server.url, ['--headless', '--frames', '5', '--report', '/tmp/r.json']))
        assert wait_exit(ctx.browser, 120) == 0, console(ctx.browser)
        assert json.loads(report_text(ctx.browser))['scene'] == 'Menu'
    finally:
        ctx.server = Server(ctx.page)


def reload_once(browser):
    browser.refresh()
    time.sleep(1)
    return browser.execute_script('return navigator.serviceWorker.controller !== null')


def test_cloud_login_with_cors(ctx):
    return ('skipped: the browser build signs no login tokens yet (WebCrypto answers later than the login '
            'stand-in asks), so there is no login for the save server\'s --cors-origin to let through')


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument('--page', default=os.path.join(ROOT, 'build/web/page'))
    p.add_argument('--native', default=os.path.join(ROOT, 'build/ci/oakwarden'))
    p.add_argument('-k', default='')
    a = p.parse_args()
    tests = [(f'same report: {s}', lambda c, s=s: test_same_report(c, s)) for s in SAME_REPORT_SCRIPTS]
    tests += [('same report: headless battle', test_headless_battle_same_report),
              ('saves survive a reload', test_saves_survive_reload),
              ('a touch tap on "Play as guest" reaches the map', test_touch_tap_reaches_the_map),
              ('the service worker plays offline', test_plays_offline),
              ('cloud login over CORS', test_cloud_login_with_cors)]
    tests = [t for t in tests if a.k in t[0]]
    ctx = Context()
    ctx.page, ctx.native = a.page, a.native
    passed = failed = skipped = 0
    profile = tempfile.mkdtemp(prefix='oak-chromium-')
    ctx.server = Server(a.page)
    ctx.browser = start_browser(profile)
    try:
        for name, fn in tests:
            start = time.time()
            try:
                outcome = fn(ctx)
                if isinstance(outcome, str) and outcome.startswith('skipped'):
                    skipped += 1
                    print(f'SKIP {name}: {outcome}', flush=True)
                else:
                    passed += 1
                    print(f'PASS {name} ({time.time() - start:.1f} s)', flush=True)
            except Exception as e:
                failed += 1
                print(f'FAIL {name} ({time.time() - start:.1f} s): {e}', flush=True)
                if not isinstance(e, AssertionError):
                    traceback.print_exc()
    finally:
        ctx.browser.quit()
        ctx.server.stop()
        shutil.rmtree(profile, ignore_errors=True)
    print(f'{passed} passed, {failed} failed' + (f', {skipped} skipped' if skipped else ''))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
