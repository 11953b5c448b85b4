# One library per subsystem, with the direction of dependencies checked at configure time. The
# libraries are static; QUORVEL_SHARED_LIBS makes them shared instead, which the sanitizer build of
# the tests uses: some seventy test programs then share one copy of the instrumented code rather
# than carrying about a hundred MiB of it each.
#
#   platform     : Linux stand-ins for platform services (secret store, bundle values, sandbox)
#   wallet_core  : the wallet's cryptographic core, free of Qt
#   model        : records, JSON, decimals, constants, helpers        -> platform
#   api          : REST client                                         -> model
#   chat         : WebSocket JSON-RPC chat channel                     -> model
#   wallet       : wallet engine                                       -> model, wallet_core
#   runtime      : agent runtime host                                  -> model, api, wallet
#   state        : application state                                   -> everything below ui
#   ui           : screens (the only library that may link Qt Widgets) -> state, and the records
#                  and helpers of model, chat, wallet and runtime that it shows or uses (the
#                  terminal: the names of the agent's own variables)

set(QUORVEL_ALLOWED_platform "")
set(QUORVEL_ALLOWED_wallet_core "")
set(QUORVEL_ALLOWED_model "platform")
set(QUORVEL_ALLOWED_api "model;platform")
set(QUORVEL_ALLOWED_chat "model;platform")
set(QUORVEL_ALLOWED_wallet "model;platform;wallet_core")
set(QUORVEL_ALLOWED_runtime "model;platform;api;wallet;wallet_core")
set(QUORVEL_ALLOWED_state "model;platform;api;chat;wallet;wallet_core;runtime")
set(QUORVEL_ALLOWED_ui "state;model;chat;wallet;wallet_core;runtime")

# In optimised builds these subsystems are compiled for size: their code mostly arranges calls
# into Qt, so size, paged in and kept resident from every start, counts for more than the speed
# of their own instructions (the state's list paths measure the same either way). The records
# and JSON, the chat channel and the wallet's cryptographic core carry the throughput (decoding,
# frames, signing) and keep the build type's optimisation. startup_memory_bench measures it: the
# first paint of the signed-in window within twice that of a window with one line of text, and
# the window's peak memory.
set(QUORVEL_SIZE_OPTIMIZED "ui;api;wallet;runtime;platform;state")

option(QUORVEL_SHARED_LIBS "Build the subsystem libraries as shared libraries" OFF)
if(QUORVEL_SHARED_LIBS)
    set(QUORVEL_LIBRARY_TYPE SHARED)
else()
    set(QUORVEL_LIBRARY_TYPE STATIC)
endif()

set_property(GLOBAL PROPERTY QUORVEL_SUBSYSTEMS "")

# quorvel_subsystem(<name> SOURCES ... [DEPENDS <subsystems>...] [LINK <other targets>...])
# Creates the library quorvel_<name>, exported as quorvel::<name>.
function(quorvel_subsystem name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LINK" ${ARGN})
    if(NOT DEFINED QUORVEL_ALLOWED_${name})
        message(FATAL_ERROR "Unknown subsystem '${name}'")
    endif()
    foreach(dep IN LISTS ARG_DEPENDS)
        if(NOT dep IN_LIST QUORVEL_ALLOWED_${name})
            message(FATAL_ERROR "Subsystem '${name}' may not depend on '${dep}'")
        endif()
    endforeach()
    if(NOT name STREQUAL "ui" AND "Qt6::Widgets" IN_LIST ARG_LINK)
        message(FATAL_ERROR "Only the ui library may link Qt Widgets ('${name}' asks for it)")
    endif()
    if(name STREQUAL "wallet_core")
        foreach(lib IN LISTS ARG_LINK)
            if(lib MATCHES "^Qt6::|^QCoro")
                message(FATAL_ERROR "The wallet's cryptographic core must stay free of Qt ('${lib}')")
            endif()
        endforeach()
    endif()
    add_library(quorvel_${name} ${QUORVEL_LIBRARY_TYPE} ${ARG_SOURCES})
    add_library(quorvel::${name} ALIAS quorvel_${name})
    target_include_directories(quorvel_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_compile_options(quorvel_${name} PRIVATE -Wall -Wextra)
    if(name IN_LIST QUORVEL_SIZE_OPTIMIZED)
        target_compile_options(quorvel_${name} PRIVATE $<$<CONFIG:Release,RelWithDebInfo>:-Os>)
    endif()
    foreach(dep IN LISTS ARG_DEPENDS)
        target_link_libraries(quorvel_${name} PUBLIC quorvel_${dep})
    endforeach()
    target_link_libraries(quorvel_${name} PUBLIC ${ARG_LINK})
    quorvel_precompile(quorvel_${name})
    set_property(GLOBAL APPEND PROPERTY QUORVEL_SUBSYSTEMS ${name})
endfunction()

# Walks the full link closure of every subsystem once everything is defined, so an indirect
# dependency on Qt Widgets (or on Qt at all, for the wallet core) is caught as well.
function(_quorvel_link_closure target out)
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue t)
        if(t IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${t})
        if(TARGET ${t})
            get_target_property(aliased ${t} ALIASED_TARGET)
            if(aliased)
                list(APPEND queue ${aliased})
                continue()
            endif()
            get_target_property(libs ${t} INTERFACE_LINK_LIBRARIES)
            if(libs)
                foreach(l IN LISTS libs)
                    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
                    if(NOT l MATCHES "^\\$<")
                        list(APPEND queue ${l})
                    endif()
                endforeach()
            endif()
        endif()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(quorvel_check_layering)
    get_property(subsystems GLOBAL PROPERTY QUORVEL_SUBSYSTEMS)
    foreach(name IN LISTS subsystems)
        _quorvel_link_closure(quorvel_${name} closure)
        if(NOT name STREQUAL "ui" AND "Qt6::Widgets" IN_LIST closure)
            message(FATAL_ERROR "quorvel_${name} reaches Qt Widgets through its dependencies")
        endif()
        if(name STREQUAL "wallet_core")
            foreach(l IN LISTS closure)
                if(l MATCHES "^Qt6::")
                    message(FATAL_ERROR "quorvel_wallet_core reaches ${l} through its dependencies")
                endif()
            endforeach()
        endif()
    endforeach()
endfunction()

# Precompiled headers: each library compiles the common system headers (cmake/pch/Common.h) once;
# test programs of one kind share one precompiled set (cmake/pch/Tests.h) built by a holder
# target that links what those programs link.
option(QUORVEL_PCH "Precompile the common system headers" ON)

# A precompiled set costs about as much to build as parsing the headers a dozen times, and takes
# some 240 MB of disk (more with the sanitizers): libraries of fewer sources parse them instead.
set(QUORVEL_PCH_MIN_SOURCES 15)

function(quorvel_precompile target)
    if(NOT QUORVEL_PCH)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count GREATER_EQUAL QUORVEL_PCH_MIN_SOURCES)
        target_precompile_headers(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/pch/Common.h")
    endif()
endfunction()

# quorvel_test_pch(<kind> LIBS ...): the holder of the test programs' shared precompiled headers.
function(quorvel_test_pch kind)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    if(NOT QUORVEL_PCH)
        return()
    endif()
    set(holder quorvel_test_pch_${kind})
    set(source "${CMAKE_CURRENT_BINARY_DIR}/${holder}.cpp")
    file(WRITE "${source}.in" "// Compiles the shared precompiled headers of the ${kind} test programs.\n")
    configure_file("${source}.in" "${source}" COPYONLY)
    add_library(${holder} OBJECT "${source}")
    target_compile_options(${holder} PRIVATE -Wall -Wextra)
    target_include_directories(${holder} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_link_libraries(${holder} PRIVATE ${ARG_LIBS})
    set_target_properties(${holder} PROPERTIES AUTOMOC OFF)
    target_precompile_headers(${holder} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/pch/Tests.h")
endfunction()
