# Runs tolua++ on the package; tolua++ exits 0 even when the package does not
# parse, so its messages decide: any message fails the build.
# cmake -DTOLUA=... -DOUTPUT=... -P generate_bindings.cmake (from the pkg folder)
execute_process(
  COMMAND ${TOLUA} -D -L binding_frame.lua -n Crane2d -o ${OUTPUT}.tmp Crane2d.pkg
  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT result EQUAL 0 OR errors MATCHES "[a-zA-Z]" OR output MATCHES "[a-zA-Z]"
   OR NOT EXISTS ${OUTPUT}.tmp)
  file(REMOVE ${OUTPUT}.tmp)
  message(FATAL_ERROR "tolua++ failed on Crane2d.pkg:\n${output}${errors}")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
