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

# Of /etc only what a Python program and its browser read: the loader's cache, names of users,
# hosts and services, certificates, the time zone, fonts and alternatives. Not the password and
# group shadows, sudo's rules, host keys or the private keys beside the certificates.
system /etc/ld.so.cache
system /etc/ld.so.conf
system /etc/ld.so.conf.d
system /etc/nsswitch.conf
system /etc/passwd
system /etc/group
system /etc/hosts
system /etc/host.conf
system /etc/resolv.conf
system /etc/gai.conf
system /etc/services
system /etc/protocols
system /etc/networks
system /etc/ssl/certs
system /etc/ssl/openssl.cnf
system /etc/pki/tls/certs
system /etc/pki/ca-trust
system /etc/crypto-policies
system /etc/localtime
system /etc/timezone
system /etc/fonts
system /etc/alternatives
system /etc/mime.types
system /etc/os-release
system /etc/mtab
system /run/systemd/resolve
system /run/resolvconf

# The sandbox's own processes; the host-wide settings and devices that /proc also holds are
# read-only, as the agent may be root on the host.
proc /proc
system /proc/sys
system /proc/sysrq-trigger
system /proc/irq
system /proc/bus
system /proc/acpi
system /proc/fs
system /proc/driver
dev /dev
tmpfs /tmp

ro ${ZENTROVA_DIR}/python
ro-try ${ZENTROVA_DIR}/dependencies
ro-try ${ZENTROVA_DIR}/chromium
rw-create ${ZENTROVA_DIR}/chromium/user-data
rw ${AGENT_DIR}
