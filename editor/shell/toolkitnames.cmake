# Writes OUTPUT: every name of the toolkits' own kinds (Tav or Zam followed
# by a capital or a digit, TAV_ and ZAM_) that their headers under the
# folders HEADERS hold, sorted, one C string literal and a comma a line.
# The code generator refuses them as class names: the generated code sees
# the 3D toolkit's headers, and the program links both libraries.
include(${CMAKE_CURRENT_LIST_DIR}/namelist.cmake)
set(names)
foreach(folder IN LISTS HEADERS)
  file(GLOB_RECURSE headers ${folder}/*.h)
  foreach(header IN LISTS headers)
    file(READ ${header} text)
    # A name is taken only where no letter, digit or "_" comes before it.
    string(REGEX MATCHALL "[^A-Za-z0-9_](Tav[A-Z0-9]|Zam[A-Z0-9]|TAV_|ZAM_)[A-Za-z0-9_]*"
           found "${text}")
    foreach(match IN LISTS found)
      string(SUBSTRING "${match}" 1 -1 name)
      list(APPEND names "${name}")
    endforeach()
  endforeach()
endforeach()
write_name_list(${OUTPUT} ${names})
