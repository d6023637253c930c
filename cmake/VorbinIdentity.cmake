# The program's identity, set in CMakeLists.txt, handed to every reader: the header
# generated/vorbin_identity.h (the C++ code and the resource script), the key=value file
# generated/vorbin_identity.txt (shell scripts) and the VORBIN_* variables below (files that
# later CMake code configures: the page, the application manifest, LEGGIMI.txt).

# The name also names the leaderboard's folder, the help page and the manifest's identity.
if(NOT PROJECT_NAME MATCHES "^[A-Za-z][A-Za-z0-9]*$")
  message(FATAL_ERROR "the project's name must be letters and digits: it names a folder, "
                      "a web page and the application manifest's identity")
endif()

# The About form makes its mail link from the home page ("http://www." becomes "info@").
if(NOT PROJECT_HOMEPAGE_URL MATCHES "^http://www\\.[^/]+$")
  message(FATAL_ERROR "project(HOMEPAGE_URL) must be \"http://www.\" and a domain: "
                      "the mail address is made from it")
endif()

set(VORBIN_NAME "${PROJECT_NAME}")
set(VORBIN_HOME_PAGE "${PROJECT_HOMEPAGE_URL}")
set(VORBIN_HELP_PAGE "${PROJECT_HOMEPAGE_URL}/${PROJECT_NAME}.asp")
string(REPLACE "http://www." "info@" VORBIN_MAIL "${PROJECT_HOMEPAGE_URL}")
string(JOIN "\n" VORBIN_NOTICE ${VORBIN_NOTICE_LINES}) # UTF-8, one line per line
# In vorbin_identity.txt each line of the notice is a "notice=" line of its own.
list(TRANSFORM VORBIN_NOTICE_LINES PREPEND "notice=" OUTPUT_VARIABLE notice_entries)
string(JOIN "\n" VORBIN_NOTICE_ENTRIES ${notice_entries})

# vorbin_c_string(<out> <text>): the UTF-8 text as a C string literal of code page 1252
# bytes, each line break written as CR LF. Letters beyond ASCII become octal escapes, which
# end after three digits whatever follows. Stops the configuration on text outside Latin-1.
function(vorbin_c_string out text)
  string(HEX "${text}" hex)
  string(REGEX MATCHALL ".." bytes "${hex}")
  set(literal "")
  set(lead 0)
  foreach(byte IN LISTS bytes)
    math(EXPR value "0x${byte}")
    if(NOT lead EQUAL 0)
      if(value LESS 128 OR value GREATER 191)
        message(FATAL_ERROR "not UTF-8: ${text}")
      endif()
      math(EXPR code "((${lead} & 31) << 6) | (${value} & 63)")
      math(EXPR d1 "${code} >> 6")
      math(EXPR d2 "(${code} >> 3) & 7")
      math(EXPR d3 "${code} & 7")
      string(APPEND literal "\\${d1}${d2}${d3}")
      set(lead 0)
    elseif(value EQUAL 194 OR value EQUAL 195) # 0xC2, 0xC3: U+0080 to U+00FF
      set(lead ${value})
    elseif(value EQUAL 10)
      string(APPEND literal "\\r\\n")
    elseif(value EQUAL 34 OR value EQUAL 92) # " and \
      string(ASCII ${value} char)
      string(APPEND literal "\\${char}")
    elseif(value GREATER_EQUAL 32 AND value LESS 127)
      string(ASCII ${value} char)
      string(APPEND literal "${char}")
    else()
      message(FATAL_ERROR "only printable Latin-1 text and line breaks fit the program: ${text}")
    endif()
  endforeach()
  if(NOT lead EQUAL 0)
    message(FATAL_ERROR "not UTF-8: ${text}")
  endif()
  set(${out} "\"${literal}\"" PARENT_SCOPE)
endfunction()

foreach(field NAME CREDITS NOTICE HOME_PAGE HELP_PAGE MAIL)
  vorbin_c_string(VORBIN_${field}_C "${VORBIN_${field}}")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/vorbin_identity.h.in
               ${PROJECT_BINARY_DIR}/generated/vorbin_identity.h @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/vorbin_identity.txt.in
               ${PROJECT_BINARY_DIR}/generated/vorbin_identity.txt @ONLY)
