network none
system /usr
proc /proc
dev /dev
rw ${AGENT_DIR}
