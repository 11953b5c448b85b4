# What a desktop agent sees inside its sandbox. Nothing that is not listed here exists for it:
# not the rest of the home folder, not the data directory's store or cache, not other agents.
#
#   network shared|none     whether the agent shares the computer's network
#   system PATH             a host path, read-only (skipped when missing; links stay links)
#   ro PATH / ro-try PATH   read-only (ro-try: only when it exists)
#   rw PATH / rw-try PATH   writable (rw-try: only when it exists)
#   rw-create PATH          a writable folder, created when missing if its parent exists
#   tmpfs PATH              an empty private folder in memory
#   proc PATH, dev PATH     the sandbox's own processes, a minimal device folder
#
# ${ZENTROVA_DIR} is the data directory, ${AGENT_DIR} the agent's own folder. Rules apply in
# this order, so a later rule can open a writable folder inside a read-only one.

network shared

system /usr
system /bin
system /sbin
system /lib
system /lib32
system /lib64
system /etc
system /run/systemd/resolve
system /run/resolvconf
proc /proc
dev /dev
tmpfs /tmp

ro ${ZENTROVA_DIR}/python
ro-try ${ZENTROVA_DIR}/dependencies
ro-try ${ZENTROVA_DIR}/chromium
rw-create ${ZENTROVA_DIR}/chromium/user-data
rw ${AGENT_DIR}
