cmake_minimum_required(VERSION 3.21)
# Runs tolua++ on the package and audits what it wrote. tolua++ exits 0 even
# when the package does not parse, so its messages decide: any message fails
# the build.
# cmake -DTOLUA=... -DOUTPUT_DIR=... -DOUTPUTS="a.cpp;b.cpp;..." -P generate_bindings.cmake
# (run from the pkg folder; the hook file lies beside this script). The hook
# file writes one unit per package beside the main one; each output is
# replaced only when its text changed, so only the changed packages are
# compiled again.
file(GLOB stale ${OUTPUT_DIR}/*.tmp)
if(stale)
  file(REMOVE ${stale})
endif()
execute_process(
  COMMAND ${TOLUA} -D -L ${CMAKE_CURRENT_LIST_DIR}/binding_frame.lua -n Crane2d
          -o ${OUTPUT_DIR}/LuaCrane2d.cpp.tmp Crane2d.pkg
  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_VARIABLE output)
if(NOT result EQUAL 0 OR errors MATCHES "[a-zA-Z]" OR output MATCHES "[a-zA-Z]")
  file(GLOB written ${OUTPUT_DIR}/*.tmp)
  if(written)
    file(REMOVE ${written})
  endif()
  message(FATAL_ERROR "tolua++ failed on Crane2d.pkg:\n${output}${errors}")
endif()

# The audit: every conversion and push must go through the binding frame.
# A raw one means a declaration shape the hook file does not know yet.
set(raw_forms "tolua_tousertype(" "tolua_pushusertype(" "Mtolua_delete(")
foreach(out IN LISTS OUTPUTS)
  if(NOT EXISTS ${out}.tmp)
    message(FATAL_ERROR "the binding generator wrote no ${out}")
  endif()
  file(READ ${out}.tmp text)
  foreach(form IN LISTS raw_forms)
    string(FIND "${text}" "${form}" at)
    if(NOT at EQUAL -1)
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX MATCHALL "/\\* [a-z ]+: [^\n]*\\*/" names "${before}")
      list(POP_BACK names where)
      message(FATAL_ERROR "binding audit: raw ${form} left in ${out} (${where}); "
                          "teach binding_frame/binding_frame.lua this declaration shape")
    endif()
  endforeach()
endforeach()

file(GLOB written ${OUTPUT_DIR}/*.tmp)
foreach(tmp IN LISTS written)
  string(REGEX REPLACE "\\.tmp$" "" out ${tmp})
  if(NOT out IN_LIST OUTPUTS)
    file(REMOVE ${written})
    message(FATAL_ERROR "unexpected binding output ${out}: list the package in Crane2d.pkg")
  endif()
endforeach()
foreach(out IN LISTS OUTPUTS)
  file(COPY_FILE ${out}.tmp ${out} ONLY_IF_DIFFERENT)
  file(REMOVE ${out}.tmp)
endforeach()
