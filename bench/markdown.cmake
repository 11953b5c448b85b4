# Markdown rendering of the shared markdown view.
quorvel_benchmark(markdown_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/MarkdownRenderBench.cpp LIBS quorvel::ui Qt6::Widgets)
