#!/usr/bin/env python3
"""Writes synthetic FMS master directories for the splitter's benchmark, the same bytes for the
same arguments: entry lines of 82 characters ending in one of N category codes (chosen at random,
the hardest order for a table of open sub-files), attached lines ("  ." at the end) and short
remark lines mixed in, and optionally a chain: the master's chain line names a second, smaller
master that uses the same categories.

  gen_master.py FOLDER --lines 1000000 --categories 200 [--chain-lines 100000] [--seed 1]
"""
import argparse
import os
import random

WORDS = ("archive utility text editor game shareware graphics viewer modem terminal "
         "program library source code update patch driver printer font sound music "
         "database spreadsheet communications door menu board list tool").split()


def category_codes(count):
    # A00..A99, B00..B99, ...: three characters each, as FMS codes are.
    return [f"{chr(65 + i // 100)}{i % 100:02d}" for i in range(count)]


def entry_line(rng, number, code):
    name = f"F{number:07d}.ZIP"
    size = rng.randrange(1000, 9_999_999)
    date = f"{rng.randrange(1, 13):02d}-{rng.randrange(1, 29):02d}-{rng.randrange(85, 100)}"
    words = " ".join(rng.choice(WORDS) for _ in range(8))
    description = (words + " " * 46)[:46]
    line = f"{name:<13}{size:>9} {date:>8}  {description}{code}"
    assert len(line) == 82
    return line


def attached_line(rng):
    text = " ".join(rng.choice(WORDS) for _ in range(10))
    return (" " * 31 + "| " + text + " " * 79)[:76] + "  ."


def write_master(path, rng, lines, codes, chain_to, attached_every, short_every):
    with open(path, "w", newline="", encoding="ascii") as out:
        out.write("Synthetic master directory for the splitter benchmark\r\n")
        if chain_to:
            out.write(f"\\FMS CH {chain_to}\r\n")
        for number in range(lines):
            if number % short_every == short_every - 1:
                out.write("  -- remark line --\r\n")
            elif number % attached_every == attached_every - 1:
                out.write(attached_line(rng) + "\r\n")
            else:
                out.write(entry_line(rng, number, rng.choice(codes)) + "\r\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--categories", type=int, default=20)
    parser.add_argument("--chain-lines", type=int, default=0,
                        help="lines of a second master the first one chains to (0: no chain)")
    parser.add_argument("--attached-every", type=int, default=20)
    parser.add_argument("--short-every", type=int, default=50)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    os.makedirs(args.folder, exist_ok=True)
    rng = random.Random(args.seed)
    codes = category_codes(args.categories)
    second = "MASTER2.DIR" if args.chain_lines > 0 else None
    write_master(os.path.join(args.folder, "MASTER.DIR"), rng, args.lines, codes, second,
                 args.attached_every, args.short_every)
    if second:
        write_master(os.path.join(args.folder, second), rng, args.chain_lines, codes, None,
                     args.attached_every, args.short_every)


if __name__ == "__main__":
    main()
