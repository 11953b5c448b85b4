# Application state: 100,000 log lines and 10,000 chat messages dispatched through AppState and
# its list models (rate, longest main-thread stall, heap per 10,000 messages).
quorvel_benchmark(state_lists_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StateListsBench.cpp LIBS quorvel::state)
