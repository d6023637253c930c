# Compiler settings shared by every target of the three builds.
option(VORBIN_WERROR "Treat compiler warnings as errors" OFF)
option(VORBIN_SANITIZE "Build with AddressSanitizer and UBSan (native build only)" OFF)

# C and C++ only: windres (the resource compiler) takes none of these.
add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-Wall> $<$<COMPILE_LANGUAGE:C,CXX>:-Wextra>)
if(VORBIN_WERROR)
  add_compile_options($<$<COMPILE_LANGUAGE:C,CXX>:-Werror>)
endif()

if(WIN32)
  # The Windows build: wide-character Win32 API, no min/max macros.
  add_compile_definitions(UNICODE _UNICODE NOMINMAX _WIN32_WINNT=0x0601 WINVER=0x0601)
  set(VORBIN_WINDOWS ON)
else()
  set(VORBIN_WINDOWS OFF)
  if(VORBIN_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
  endif()
endif()

# The downloadable executables (tools/release.sh): unused code and data dropped, no symbols,
# and the same bytes from every build of the same sources (no link time stamp, no build
# folder names in the program).
option(VORBIN_RELEASE "Build the small, reproducible executables handed out as downloads" OFF)
if(VORBIN_RELEASE)
  if(NOT WIN32)
    message(FATAL_ERROR "VORBIN_RELEASE is for the MinGW-w64 builds")
  endif()
  # -Os: the game spends its time in GDI drawing, not in its own code. No exception tables:
  # our code throws and catches nothing, and an exception from the runtime (out of memory)
  # ends the program either way. No locks around function-local statics: the game runs on
  # one thread, and those locks alone pull the whole pthread library into the exe.
  add_compile_options(
    $<$<COMPILE_LANGUAGE:C,CXX>:-Os> $<$<COMPILE_LANGUAGE:CXX>:-fno-exceptions>
    $<$<COMPILE_LANGUAGE:CXX>:-fno-threadsafe-statics>
    $<$<COMPILE_LANGUAGE:C,CXX>:-ffunction-sections> $<$<COMPILE_LANGUAGE:C,CXX>:-fdata-sections>
    $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>
    $<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=.>)
  add_link_options(-s -Wl,--gc-sections -Wl,--no-insert-timestamp)
endif()
