# Chat frames: decoding and dispatching notifications, next to plain QJsonDocument parsing.
quorvel_benchmark(chat_frames_bench SOURCES ChatFramesBench.cpp LIBS quorvel::chat Qt6::Core)
# One 16 MB notification frame: time, and with --peak the memory it costs against its size.
quorvel_benchmark(chat_large_frame_bench SOURCES ChatLargeFrameBench.cpp LIBS quorvel::chat quorvel::standin Qt6::Core)
