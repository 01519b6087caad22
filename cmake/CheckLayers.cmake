# Fails when a source file includes a header of a layer it may not see. Run as
#   cmake -DSOURCE_DIR=<project>/src -P CheckLayers.cmake
# Each folder lists the folders (paths under src/) its files may include besides their own; an
# entry ending in .h is that one header only.

set(core_allowed core)
set(print_allowed core print)
set(cli_allowed core print cli)
set(state_allowed core ui/state)
# The module loaded on demand sees only itself; the kit loads it and the screens use its header.
set(ondemand_allowed ondemand)
# Of the state the kit sees only the Buffer, whose counter it shows and clears; the session and
# the view state reach it as values.
set(kit_allowed core ui/state/ExchangeBuffer.h ondemand ui/kit)
# The screens, in order: each may include the ones before it (and never the shell). The entry
# lists come first, then the dialogs of one entry, the catalogue with its search, and the tabs.
# The backups come early: the pages that delete many rows at once make a copy first.
set(screens widgets backup nutrition entry catalogue shopping export profile stats buffer rations recipes diary)

set(layers core print cli ondemand ui/state ui/kit)
set(ui/state_allowed ${state_allowed})
set(ui/kit_allowed ${kit_allowed})
set(screen_allowed core print ondemand ui/state ui/kit)
foreach(screen IN LISTS screens)
  list(APPEND screen_allowed ui/${screen})
  list(APPEND layers ui/${screen})
  set(ui/${screen}_allowed ${screen_allowed})
endforeach()

set(faults "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^#include \"[^\"]+/[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      set(allowed FALSE)
      foreach(prefix IN LISTS ${layer}_allowed)
        if(prefix MATCHES "\\.h$")
          if(header STREQUAL prefix)
            set(allowed TRUE)
          endif()
        else()
          string(FIND "${header}" "${prefix}/" at)
          if(at EQUAL 0)
            set(allowed TRUE)
          endif()
        endif()
      endforeach()
      if(NOT allowed)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
        string(APPEND faults "  src/${shown} includes ${header}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "An include reaches a layer it may not see:\n${faults}")
endif()
