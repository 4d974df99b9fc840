#!/usr/bin/env python3
"""The merge through the screens in a terminal, timed from the Y key to the main screen.

Runs boltex in a pseudo-terminal of 80 x 25 in FOLDER (a DIR.CAT whose first entry's directory
file is a second name of OLD, and its update for June 1992), presses Enter, types 0692 and Enter,
then times from writing Y to the first bytes of the main screen's key hints drawn again after the
merge. Each round starts a new program and links OLD to the directory file again first. Prints
the median in seconds.
    bench/merge_screen.py BOLTEX FOLDER ROUNDS OLD
"""
import os, pty, select, signal, struct, sys, time, fcntl, termios

boltex, folder, rounds, old = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]


def wait_for(fd, text, seconds):
    seen = b''
    end = time.time() + seconds
    while time.time() < end:
        ready, _, _ = select.select([fd], [], [], max(0.0, end - time.time()))
        if not ready:
            continue
        chunk = os.read(fd, 65536)
        if not chunk:
            break
        seen += chunk
        if text in seen:
            return True
        seen = seen[-len(text):]
    return False


def one_round():
    target = os.path.join(folder, 'N1.DIR')
    os.unlink(target)
    os.link(old, target)
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(folder)
        os.environ.update(TERM='xterm-256color', KORVANE_SOUND='0', KORVANE_MOUSE='0',
                          LC_ALL='C.UTF-8')
        os.execv(boltex, ['boltex', 'xx'])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack('HHHH', 25, 80, 0, 0))
    try:
        if not wait_for(fd, b'Automatic', 10):
            sys.exit('no main screen')
        os.write(fd, b'\r')
        if not wait_for(fd, b'Date of update', 10):
            sys.exit('no update screen')
        os.write(fd, b'0692\r')
        if not wait_for(fd, b'Proceed', 10):
            sys.exit('no prompt')
        time.sleep(0.2)
        start = time.perf_counter()
        os.write(fd, b'Y')
        if not wait_for(fd, b'Automatic', 60):
            sys.exit('no main screen after the merge')
        return time.perf_counter() - start
    finally:
        os.kill(pid, signal.SIGTERM)
        os.waitpid(pid, 0)
        os.close(fd)


one_round()  # warms the page cache
times = sorted(one_round() for _ in range(rounds))
print('%.3f' % times[len(times) // 2])
