# Agent console: the terminal (10 MB of output through the pseudo-terminal and the screen model,
# beside the same output through a plain pipe) and the Log tab (1,000,000 streamed lines).
quorvel_benchmark(terminal_throughput_bench SOURCES TerminalThroughputBench.cpp LIBS quorvel::ui)
quorvel_benchmark(agent_log_bench SOURCES AgentLogBench.cpp LIBS quorvel::ui)
