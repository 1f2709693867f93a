#!/bin/sh
# Runs a test program against a private X server that lives as long as the program.
exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp" "$@"
