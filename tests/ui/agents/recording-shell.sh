#!/bin/sh
# Stands in for the user's login shell: records how it was started (arguments, environment,
# folder, terminal size) in its home folder, then every line typed into it. "exit" ends it with
# status 3.
out="$HOME"
: > "$out/input"
printf '%s\n' "$@" > "$out/args"
env > "$out/env"
pwd > "$out/cwd"
stty size > "$out/size"
echo "recording shell ready"
while IFS= read -r line; do
    printf '%s\n' "$line" >> "$out/input"
    [ "$line" = "exit" ] && exit 3
done
