# Decoding backend replies into records.
quorvel_benchmark(model_agent_decode_bench SOURCES AgentDecodeBench.cpp LIBS quorvel::model)
