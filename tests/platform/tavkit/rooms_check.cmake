# Keeps the 3D toolkit layer's rooms one-way: a file of a room may include
# headers of its own room and of the rooms below it, never of one above.
# Sources and private headers belong to the room whose folder holds them;
# each public header in tav/ belongs to the room the table below gives it.
# Private headers are included with their room's folder ("core/render.h").
#
#   cmake -DTAVKIT_DIR=<platform/tavkit> -P rooms_check.cmake
#
# Fails naming every file, include and room that breaks the rule.

set(rooms core scene3d stage2d interaction)

set(room_core
  bitmap canvas classinfo director environment linestyle makeup pattern
  rasterfont savefile stream tavinit types view)
set(room_scene3d
  actor actors3d camera cone dragger faceset light revolution scene series
  shape spline theater topscene walls)
set(room_stage2d
  actor2d combobox decor decorrole dialogs frame indexedset inspector linkimage menu
  menubar stage stagegrid textureinspector)
set(room_interaction
  all3d balloon dragdroprole eventplayer highlight makeproducers select selectproducer)

if(NOT TAVKIT_DIR)
  message(FATAL_ERROR "rooms_check: give -DTAVKIT_DIR=<platform/tavkit>")
endif()

set(faults "")

# The rank of a room, -1 for a name that is none.
function(room_rank room out)
  list(FIND rooms "${room}" rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# The room of a public header by its base name, empty when the table has
# none for it.
function(public_room name out)
  set(found "")
  foreach(room ${rooms})
    list(FIND room_${room} "${name}" at)
    if(NOT at EQUAL -1)
      set(found ${room})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Checks every include of the file against the file's room.
function(check_file file room)
  room_rank(${room} rank)
  file(RELATIVE_PATH shown "${TAVKIT_DIR}/../.." "${file}")
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    set(target "")
    if(line MATCHES "<tav/([A-Za-z0-9_]+)\\.h>")
      public_room(${CMAKE_MATCH_1} target)
      if(target STREQUAL "")
        continue()  # reported once, as a header without a room
      endif()
    elseif(line MATCHES "\"([A-Za-z0-9_]+)/[A-Za-z0-9_]+\\.h\"")
      set(target ${CMAKE_MATCH_1})
      room_rank(${target} target_rank)
      if(target_rank EQUAL -1)
        continue()  # a header outside the layer
      endif()
    elseif(line MATCHES "\"([A-Za-z0-9_]+\\.h)\"")
      set(faults "${faults}${shown}: includes \"${CMAKE_MATCH_1}\" without the folder of its room\n")
      continue()
    else()
      continue()
    endif()
    room_rank(${target} target_rank)
    if(target_rank GREATER rank)
      string(STRIP "${line}" line)
      set(faults "${faults}${shown} (${room}): ${line} is of ${target}, a room above\n")
    endif()
  endforeach()
  set(faults "${faults}" PARENT_SCOPE)
endfunction()

foreach(room ${rooms})
  file(GLOB files "${TAVKIT_DIR}/${room}/*.cpp" "${TAVKIT_DIR}/${room}/*.h")
  foreach(file ${files})
    check_file(${file} ${room})
  endforeach()
endforeach()

file(RELATIVE_PATH table "${TAVKIT_DIR}/../.." "${CMAKE_CURRENT_LIST_FILE}")
file(GLOB headers "${TAVKIT_DIR}/tav/*.h")
foreach(header ${headers})
  get_filename_component(name ${header} NAME_WE)
  public_room(${name} room)
  if(room STREQUAL "")
    set(faults "${faults}platform/tavkit/tav/${name}.h has no room: add it to a room's list in ${table}\n")
  else()
    check_file(${header} ${room})
  endif()
endforeach()

file(GLOB strays "${TAVKIT_DIR}/*.cpp" "${TAVKIT_DIR}/*.h")
foreach(stray ${strays})
  file(RELATIVE_PATH shown "${TAVKIT_DIR}/../.." "${stray}")
  set(faults "${faults}${shown} lies outside the rooms\n")
endforeach()

if(NOT faults STREQUAL "")
  message(NOTICE "${faults}")
  message(FATAL_ERROR "The 3D toolkit layer's rooms are not one-way.")
endif()
message(STATUS "The 3D toolkit layer's rooms are one-way.")
