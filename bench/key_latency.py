#!/usr/bin/env python3
"""Time from a key written to the terminal to the program's first answering byte.

Runs katul on the demo catalog in a pseudo-terminal of 80 x 25, lets it sit idle for half a
second before each key (so the key lands in a blocked wait, not a busy loop), then presses
Down and Up in turn and times the first bytes of the redraw.
    bench/key_latency.py [BUILD_DIR] [KEYS]
"""
import fcntl, os, pty, select, shutil, struct, sys, tempfile, termios, time

here = os.path.dirname(os.path.abspath(__file__))
build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'build'))
keys = int(sys.argv[2]) if len(sys.argv) > 2 else 20
folder = tempfile.mkdtemp(prefix='kv-latency.')
demo = os.path.join(here, '..', 'demo', 'katul')
for name in os.listdir(demo):
    shutil.copy(os.path.join(demo, name), folder)

pid, fd = pty.fork()
if pid == 0:
    os.chdir(folder)
    os.environ.update(TERM='xterm-256color', KORVANE_SOUND='0', LC_ALL='C.UTF-8')
    os.execv(os.path.join(build, 'katul'), ['katul', 'xx'])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack('HHHH', 25, 80, 0, 0))


def drain(seconds):
    end = time.time() + seconds
    while time.time() < end:
        ready, _, _ = select.select([fd], [], [], max(0.0, end - time.time()))
        if ready:
            os.read(fd, 65536)


drain(1.5)
times = []
for i in range(keys):
    drain(0.5)
    start = time.perf_counter()
    os.write(fd, b'\x1b[B' if i % 2 == 0 else b'\x1b[A')
    select.select([fd], [], [], 2)
    times.append((time.perf_counter() - start) * 1000)
    os.read(fd, 65536)
os.kill(pid, 15)
os.waitpid(pid, 0)
shutil.rmtree(folder)
times.sort()
print('key to first answering byte over %d keys: min %.2f ms, median %.2f ms, max %.2f ms'
      % (keys, times[0], times[len(times) // 2], times[-1]))
