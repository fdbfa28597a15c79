# Writes OUTPUT: every macro name that a generated application sees, sorted,
# one C string literal and a comma a line.  They are those the compiler CXX
# predefines in its default dialect (the generated makefile gives none)
# and those of the 3D toolkit's headers under INCLUDE that the code writer
# SOURCE includes in the generated files, with all they include in turn.
# The code generator takes none of them for a name of the generated code:
# the preprocessor would replace it there.
include(${CMAKE_CURRENT_LIST_DIR}/namelist.cmake)
file(READ ${SOURCE} writer)
string(REGEX MATCHALL "#include <tav/[A-Za-z0-9_]+\\.h>" includes "${writer}")
list(REMOVE_DUPLICATES includes)
if(NOT includes)
  message(FATAL_ERROR "${SOURCE} writes no #include of the toolkit's headers")
endif()
string(REPLACE ";" "\n" probe "${includes}")
set(probe_file ${OUTPUT}.probe.cpp)
file(WRITE ${probe_file} "${probe}\n")
execute_process(COMMAND ${CXX} -dM -E -I${INCLUDE} ${probe_file}
                OUTPUT_VARIABLE definitions
                ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${CXX} could not list the macros of the generated code:\n${errors}")
endif()
string(REGEX MATCHALL "#define [A-Za-z_][A-Za-z0-9_]*" found "${definitions}")
set(names)
foreach(match IN LISTS found)
  string(SUBSTRING "${match}" 8 -1 name)
  list(APPEND names "${name}")
endforeach()
write_name_list(${OUTPUT} ${names})
