network shared
rw-create ${ZENTROVA_DIR}/cache
rw-create ${AGENT_DIR}/data
ro-try ${ZENTROVA_DIR}/python
