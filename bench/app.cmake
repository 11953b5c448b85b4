# The whole window: cold start to the first painted sign-in window and signed-in window with 100
# agents, and peak memory of each and with 10,000 messages and 100,000 log lines loaded, each
# against an empty Qt Widgets window.
quorvel_benchmark(startup_memory_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp
    LIBS quorvel::standin Qt6::Widgets)
# The application's window as measured: starts as the quorvel executable does, with what it links,
# and neither the benchmark library nor the stand-in.
add_executable(startup_window ${CMAKE_CURRENT_LIST_DIR}/support/StartupWindow.cpp)
target_compile_options(startup_window PRIVATE -Wall -Wextra)
target_include_directories(startup_window PRIVATE "${PROJECT_SOURCE_DIR}/bench" "${PROJECT_SOURCE_DIR}/tests")
target_link_libraries(startup_window PRIVATE quorvel::start Qt6::Widgets)
target_compile_definitions(startup_memory_bench PRIVATE QUORVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
# The baseline the benchmark starts beside the application: an empty window from a program that
# links Qt Widgets and nothing else.
add_executable(startup_empty_window ${CMAKE_CURRENT_LIST_DIR}/support/EmptyWindow.cpp)
target_include_directories(startup_empty_window PRIVATE "${PROJECT_SOURCE_DIR}/bench")
target_link_libraries(startup_empty_window PRIVATE Qt6::Widgets)
add_dependencies(startup_memory_bench startup_empty_window startup_window)
