# The layers hold: no file includes a header of a folder above its own, and
# the ECU simulator includes nothing of the program, so that the end-to-end
# tests check the link against an independent peer.
#
#   cmake -DRADICE=<source folder> -P strati.cmake
#
# Every folder of src/ puts its headers on the include path, so a header is
# known by its name alone: an include names the folder whose header it is,
# unless a quoted include finds the file beside the including one.

cmake_minimum_required(VERSION 3.22)

if(NOT RADICE)
  message(FATAL_ERROR "RADICE (the source folder) is not set")
endif()

# The folders each checked folder may include from, its own included.
set(permessi_src/platform src/platform)
set(permessi_src/core src/core src/platform)
set(permessi_src/link src/link src/core src/platform)
set(permessi_src/pagine src/pagine src/link src/core src/platform)
set(permessi_tools/ecusim tools/ecusim)
set(controllate src/platform src/core src/link src/pagine tools/ecusim)

# The header names of src/, each with its top folder (src/offline/report is
# src/offline).
file(GLOB_RECURSE intestazioni RELATIVE ${RADICE} ${RADICE}/src/*.h)
foreach(h ${intestazioni})
  get_filename_component(nome ${h} NAME)
  string(REGEX MATCH "^src/[^/]+" cartella ${h})
  list(APPEND "cartelle_${nome}" ${cartella})
endforeach()

set(violazioni)
foreach(cartella ${controllate})
  file(GLOB_RECURSE fonti RELATIVE ${RADICE} ${RADICE}/${cartella}/*.h ${RADICE}/${cartella}/*.cpp)
  if(NOT fonti)
    list(APPEND violazioni "${cartella}: no source files found")
  endif()
  foreach(f ${fonti})
    get_filename_component(accanto ${RADICE}/${f} DIRECTORY)
    file(STRINGS ${RADICE}/${f} righe REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(riga ${righe})
      string(REGEX MATCH "include[ \t]*([<\"])([^>\"]+)" _ "${riga}")
      set(apertura "${CMAKE_MATCH_1}")
      set(percorso "${CMAKE_MATCH_2}")
      if(apertura STREQUAL "\"" AND EXISTS ${accanto}/${percorso})
        file(REAL_PATH ${accanto}/${percorso} vero)
        file(RELATIVE_PATH vero ${RADICE} ${vero})
        string(REGEX MATCH "^(src|tools)/[^/]+" da ${vero})
        set(trovate ${da})
      else()
        get_filename_component(nome ${percorso} NAME)
        set(trovate ${cartelle_${nome}})
      endif()
      foreach(t ${trovate})
        if(NOT t IN_LIST permessi_${cartella})
          list(APPEND violazioni "${f} includes ${percorso} of ${t}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(violazioni)
  list(JOIN violazioni "\n  " elenco)
  message(FATAL_ERROR "Includes across the layers:\n  ${elenco}")
endif()
