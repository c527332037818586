# SPDX-License-Identifier: GPL-3.0-or-later
# Extracts the texts afresh and compares them with the committed template, dates aside.
execute_process(COMMAND ${XGETTEXT} --output=${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xgettext failed")
endif()
file(STRINGS ${POT} committed REGEX "^[^\"]|^\"[^P]")
file(STRINGS ${OUT} fresh REGEX "^[^\"]|^\"[^P]")
if(NOT committed STREQUAL fresh)
  message(FATAL_ERROR "po/zyk.pot is out of date: run `cmake --build build --target update-pot`")
endif()
