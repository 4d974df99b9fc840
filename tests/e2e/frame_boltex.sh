#!/usr/bin/env bash
# The merger's frame and closing path (the checks live in frame_vindar.sh).
exec bash "$(dirname "$0")/frame_vindar.sh" "$1" boltex
