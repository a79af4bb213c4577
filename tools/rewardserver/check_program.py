#!/usr/bin/env python3
"""Runs the reward server program on a free port, reads its clock over HTTP and stops it with SIGTERM.

Fails unless the program prints its port, answers "/timestamp" with a JSON object holding an integer
"timestamp" in milliseconds near the local clock, refuses an unknown path, and exits 0 after SIGTERM.

Usage: check_program.py REWARDSERVER
"""
import json
import re
import signal
import subprocess
import sys
import time
import urllib.error
import urllib.request


def main():
    server = subprocess.Popen([sys.argv[1], '--port', '0'], stdout=subprocess.PIPE, text=True)
    try:
        line = server.stdout.readline()
        match = re.fullmatch(r'rewardserver: listening on (http://127\.0\.0\.1:(\d+))\n', line)
        if not match:
            sys.exit(f'unexpected first line: {line!r}')
        base = match.group(1)
        with urllib.request.urlopen(base + '/timestamp', timeout=5) as reply:
            body = json.loads(reply.read())
        stamp = body.get('timestamp')
        if not isinstance(stamp, int) or abs(stamp - time.time() * 1000) > 60_000:
            sys.exit(f'bad clock answer: {body!r}')
        try:
            urllib.request.urlopen(base + '/no-such-route', timeout=5)
            sys.exit('an unknown path was answered')
        except urllib.error.HTTPError as e:
            if e.code != 404:
                sys.exit(f'unknown path gave {e.code}')
        server.send_signal(signal.SIGTERM)
        rest, _ = server.communicate(timeout=10)
        if server.returncode != 0 or 'stopped by signal' not in rest:
            sys.exit(f'exit {server.returncode}, output {rest!r}')
        print(f'clock {stamp} ms from {base}; stopped cleanly')
    finally:
        if server.poll() is None:
            server.kill()
            server.wait()


if __name__ == '__main__':
    main()
