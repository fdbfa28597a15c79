# write_name_list(OUTPUT NAMES...): writes the names to OUTPUT, each once,
# sorted, one C string literal and a comma a line, for an array that the
# code generator's name checks include.
function(write_name_list output)
  set(names ${ARGN})
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(lines "")
  foreach(name IN LISTS names)
    string(APPEND lines "\"${name}\",\n")
  endforeach()
  file(WRITE ${output} "${lines}")
endfunction()
