# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a program's manual page from its --help and --version, then the gzipped copy that is
# installed. Run with cmake -P and:
#   PROGRAM  the built program          PAGE     the page to write (NAME.1)
#   TITLE    the page's one-line title  EXTRA    roff sections added after the help's
#   AWK      the awk program            SCRIPT   help2roff.awk
#   DATE     the page's date            LANGUAGE fr or en, the language of the page
foreach(variable PROGRAM PAGE TITLE EXTRA AWK SCRIPT DATE LANGUAGE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "ManPage.cmake: ${variable} is not set")
  endif()
endforeach()

# The help and version texts must not depend on the builder's language or separator: the C
# locale's separator, and the page's language as the program reads it from the environment
# (French under C.UTF-8 without LANGUAGE, English with LANGUAGE=en).
set(ENV{LC_ALL} C.UTF-8)
if(LANGUAGE STREQUAL "en")
  set(ENV{LANGUAGE} en)
  set(section "User Commands")
else()
  unset(ENV{LANGUAGE})
  set(section "Commandes de l'utilisateur")
endif()
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help ended with ${status}")
endif()
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --version ended with ${status}")
endif()
# "zyk (ZYK-ZAZIDUZAVU) 2.00" names the program and its version.
string(REGEX MATCH "^([^ ]+) [^\n]* ([^ \n]+)\n" first "${version}")
set(program "${CMAKE_MATCH_1}")
set(number "${CMAKE_MATCH_2}")
string(TOUPPER "${program}" upper)

get_filename_component(folder "${PAGE}" DIRECTORY)
set(help_file "${folder}/${program}.help.txt")
file(WRITE "${help_file}" "${help}")
execute_process(
  COMMAND ${AWK} -v "name=${TITLE}" -v "extra=${EXTRA}" -v "language=${LANGUAGE}" -f ${SCRIPT}
          "${help_file}"
  OUTPUT_VARIABLE body RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "help2roff failed on the help of ${program}")
endif()

file(WRITE "${PAGE}"
  ".\\\" -*- coding: UTF-8 -*-\n"
  ".\\\" Written at build time from `${program} --help` and ${EXTRA}: edit those.\n"
  ".TH ${upper} 1 \"${DATE}\" \"${program} ${number}\" \"${section}\"\n"
  "${body}")
execute_process(COMMAND gzip -9 -n -c "${PAGE}" OUTPUT_FILE "${PAGE}.gz" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${PAGE}")
endif()
