# The Emscripten build: the window-free libraries, the headless runner for node
# (vorbin-sim.js, checked against the same golden scripts as the native runner) and the
# browser module (web/). Nothing of the Windows program is built here.
# The page loads the module before its first screen: code is compiled for size.
add_compile_options(-Os)

add_subdirectory(util)
add_subdirectory(leaderboard)
add_subdirectory(game)
add_subdirectory(session)
add_subdirectory(tools/sim)

# The runner works on the host's files (NODERAWFS) and sees the host's environment, so
# that it finds its leaderboard under $XDG_DATA_HOME exactly as the native runner does.
# One file with the module inside: node needs nothing beside it.
target_link_options(vorbin-sim PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sSINGLE_FILE=1
  "SHELL:--pre-js ${CMAKE_CURRENT_LIST_DIR}/node-host-env.js")
set_property(TARGET vorbin-sim APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/node-host-env.js)

# Tests run under node. The toolchain's emulator setting is node followed by a flag; the
# script runner takes one program, and neither the runner nor the module needs the flag.
list(GET CMAKE_CROSSCOMPILING_EMULATOR 0 CMAKE_CROSSCOMPILING_EMULATOR)

add_subdirectory(web)

if(BUILD_TESTING)
  add_subdirectory(tests/sim)
endif()
