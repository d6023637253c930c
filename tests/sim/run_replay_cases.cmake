# The runner's file commands on recordings: the autoplayer's game recorded by this build must
# be byte for byte the committed recording (made by another build; the game's version and the
# checksum over it aside, so that a new version number needs no new file), "replay" must play
# it, and "verify" must judge a leaderboard whose lines have good, missing, damaged, foreign
# and mismatched recordings, and a file too large is refused by its size.
#   cmake -DRUNNER=<exe> -DDATA=<tests/sim/replays> -DWORKDIR=<dir> [-DEMULATOR=<node>] -P this
file(REMOVE_RECURSE ${WORKDIR})
file(MAKE_DIRECTORY ${WORKDIR}/Vorbin/Score ${WORKDIR}/recorded ${WORKDIR}/replays)
set(ENV{XDG_DATA_HOME} ${WORKDIR})
set(failed FALSE)
# The runner is given paths relative to the work folder: under Wine an absolute Unix path
# names no file, a relative one does.
file(COPY_FILE ${DATA}/verify.board ${WORKDIR}/verify.board)

# Runs the runner in the work folder: run(<args...>) sets out, err and rc.
macro(run)
  execute_process(COMMAND ${EMULATOR} ${RUNNER} ${ARGN} WORKING_DIRECTORY ${WORKDIR}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
endmacro()

function(expect_text what got expected_file)
  file(READ ${DATA}/${expected_file} expected)
  if(NOT got STREQUAL expected)
    file(WRITE ${WORKDIR}/${expected_file} "${got}")
    message(SEND_ERROR "${what} differs from ${expected_file}; got ${WORKDIR}/${expected_file}:\n${got}")
    set(failed TRUE PARENT_SCOPE)
  endif()
endfunction()

# 1. Record: the same game gives the same bytes in every build.
file(WRITE ${WORKDIR}/record.sim "autoplay\nsavereplay recorded AUTO\n")
execute_process(COMMAND ${EMULATOR} ${RUNNER} INPUT_FILE ${WORKDIR}/record.sim
                WORKING_DIRECTORY ${WORKDIR} OUTPUT_VARIABLE out ERROR_VARIABLE err
                RESULT_VARIABLE rc)
set(name "00035000-AUTO---------Livello-10_20260101-120000-000.replay")
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORKDIR}/recorded/${name})
  message(FATAL_ERROR "recording the autoplayer's game failed (${rc}):\n${out}${err}")
endif()
# The bytes as hex digits, without the game's version (its length byte follows the magic and
# the format version) and the checksum.
function(recording_without_version path out)
  file(READ ${path} hex HEX)
  string(SUBSTRING "${hex}" 10 2 length)
  math(EXPR skip "12 + 2 * 0x${length}")
  string(LENGTH "${hex}" total)
  math(EXPR keep "${total} - ${skip} - 8")
  string(SUBSTRING "${hex}" ${skip} ${keep} rest)
  string(SUBSTRING "${hex}" 0 10 start)
  set(${out} "${start}${rest}" PARENT_SCOPE)
endfunction()
recording_without_version(${WORKDIR}/recorded/${name} made)
recording_without_version(${DATA}/autoplay.replay committed)
if(NOT made STREQUAL committed)
  message(SEND_ERROR "the recording differs from ${DATA}/autoplay.replay")
  set(failed TRUE)
endif()

# 2. Replay it (the version it names aside).
set(recorded ${WORKDIR}/recorded/${name})
run(replay recorded/${name})
if(NOT rc EQUAL 0)
  message(SEND_ERROR "replay exited with ${rc}:\n${err}")
  set(failed TRUE)
endif()
string(REGEX REPLACE "^version=[^ ]*" "version=(this)" out "${out}")
expect_text("replay's output" "${out}" replay.out)

# 3. Verify: one line reproduced, its twin without a recording of its own, one of another
#    version, one recorded under another name, one cut short, one with none.
set(replays ${WORKDIR}/replays)
file(COPY_FILE ${recorded} ${replays}/${name})
file(COPY_FILE ${DATA}/old_version.replay
     ${replays}/00035000-OLD----------Livello-10_20260101-120000-000.replay)
file(COPY_FILE ${recorded}
     ${replays}/00035000-OTHER--------Livello-10_20260101-120000-000.replay)
file(COPY_FILE ${DATA}/cut.replay
     ${replays}/00002000-CUT----------Livello-1_20260101-120000-000.replay)
file(WRITE ${replays}/unrelated.txt "not a recording\n")
run(verify verify.board replays)
if(NOT rc EQUAL 1)
  message(SEND_ERROR "verify exited with ${rc}, not 1:\n${err}")
  set(failed TRUE)
endif()
expect_text("verify's output" "${out}" verify.out)

# 4. A file one byte over a recording's 16 MiB (sparse) is refused by its size, by replay and
#    by watch, before any of it is read: natively the runner's peak memory must not grow by
#    the file's size over that of watching a small recording.
set(big_size 16777217)
file(REMOVE ${WORKDIR}/big.replay)
execute_process(COMMAND truncate -s ${big_size} ${WORKDIR}/big.replay RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "could not make the sparse file big.replay (truncate: ${rc})")
endif()
run(replay big.replay)
if(NOT rc EQUAL 1 OR NOT err STREQUAL "error: big.replay: damaged recording: larger than any recording\n")
  message(SEND_ERROR "replay of a file over 16 MiB: ${rc}\n${err}")
  set(failed TRUE)
endif()
file(WRITE ${WORKDIR}/watch-big.sim "watch big.replay\n")
file(WRITE ${WORKDIR}/watch-small.sim "watch recorded/${name}\n")
execute_process(COMMAND ${EMULATOR} ${RUNNER} INPUT_FILE ${WORKDIR}/watch-big.sim
                WORKING_DIRECTORY ${WORKDIR} OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT err STREQUAL "error: recording refused: File troppo grande per un replay\n")
  message(SEND_ERROR "watch of a file over 16 MiB:\n${err}")
  set(failed TRUE)
endif()
find_program(python3 python3)
if(NOT EMULATOR AND python3)
  # The largest resident size the runner reached, in KiB, watching the file of a script.
  function(peak_kib script out)
    execute_process(
      COMMAND ${python3} -c "import resource, subprocess, sys
subprocess.run(sys.argv[1:2], stdin=open(sys.argv[2]), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)" ${RUNNER} ${script}
      WORKING_DIRECTORY ${WORKDIR} OUTPUT_VARIABLE kib OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(${out} ${kib} PARENT_SCOPE)
  endfunction()
  peak_kib(${WORKDIR}/watch-small.sim small)
  peak_kib(${WORKDIR}/watch-big.sim big)
  math(EXPR grown "${big} - ${small}")
  message(STATUS "peak memory watching: a small recording ${small} KiB, 16 MiB + 1 refused ${big} KiB")
  if(grown GREATER 8192)
    message(SEND_ERROR "refusing a file over 16 MiB took ${grown} KiB more memory than watching "
            "a small recording (${small} -> ${big} KiB): it was read before it was refused")
    set(failed TRUE)
  endif()
endif()
file(REMOVE ${WORKDIR}/big.replay)

# 5. A leaderboard whose every line is reproduced.
file(WRITE ${WORKDIR}/good.board "00035000 AUTO         Livello 10\r\n")
run(verify good.board replays)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "00035000 AUTO         Livello 10: reproduced\n")
  message(SEND_ERROR "verify of a good leaderboard: ${rc}\n${out}${err}")
  set(failed TRUE)
endif()

if(failed)
  message(FATAL_ERROR "If the change is intended, regenerate the expected files from the "
          "native runner (savereplay, replay, verify as above) and review the diff.")
endif()
