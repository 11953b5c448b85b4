# The chat pane over 10,000 pushed messages: time to add one more, and the memory the session holds;
# and the longest stall of the window while a message of megabytes comes in and is opened whole.
quorvel_benchmark(chat_pane_bench SOURCES ChatPaneBench.cpp LIBS quorvel::ui quorvel::standin Qt6::Widgets)
