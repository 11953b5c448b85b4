# Chat frames: decoding and dispatching notifications, next to plain QJsonDocument parsing.
quorvel_benchmark(chat_frames_bench SOURCES ChatFramesBench.cpp LIBS quorvel::chat Qt6::Core)
