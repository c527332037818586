# SPDX-License-Identifier: GPL-3.0-or-later
# Fails unless msgfmt checks the catalogue cleanly and every message is translated.
execute_process(COMMAND ${MSGFMT} --check --statistics -o /dev/null ${PO}
                RESULT_VARIABLE status ERROR_VARIABLE report OUTPUT_VARIABLE out)
message("${report}${out}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "msgfmt --check refuses ${PO}")
endif()
if(report MATCHES "fuzzy" OR report MATCHES "untranslated")
  message(FATAL_ERROR "${PO} has fuzzy or untranslated messages")
endif()
