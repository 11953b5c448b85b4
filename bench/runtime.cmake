# Agent output streaming: lines of a child process through the launch path into the log subject.
quorvel_benchmark(runtime_streaming_bench SOURCES RuntimeStreamingBench.cpp LIBS quorvel::runtime)
