network none
rw-create ${AGENT_DIR}/escape/created
