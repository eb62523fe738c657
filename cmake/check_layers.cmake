# Checks that no #include runs back up the layers (docs/architecture.md,
# "Layers"): every source file outside the tests may include only its own
# layer and the layers its rule below names.
#
#   cmake -DSOURCE=<top of the tree> -P cmake/check_layers.cmake
#
# A file's layer is its folder: platform/<x>, content/<x>, reader/<x>,
# intro/<x> (files directly in intro/ are "intro"), starter; platform/pc.h is
# "platform/pc". A layer without a rule of its own takes its parent's
# (intro/<new> takes "intro"). An allowed entry is a layer, a prefix ending in
# /* (any layer under it), or one header's path. Test code (tests/ and testing/
# folders, *_test.cpp) and the folders above everything (tests, tools, bench,
# fuzz) are not checked.

cmake_minimum_required(VERSION 3.25)

# Standard library only.
set(base platform/formats platform/text platform/files platform/cp437 platform/image platform/rom_fonts)
foreach(layer ${base} platform/machine)
  set("allow_${layer}" "")
endforeach()
set("allow_platform/pc" platform/machine)
set("allow_platform/bios" platform/machine ${base})
set("allow_platform/dos" platform/machine ${base})
set("allow_platform/rtl" platform/dos platform/machine ${base})
set("allow_platform/crt" platform/rtl platform/dos platform/pc platform/machine ${base})
set("allow_platform/graph" platform/pc platform/machine ${base})
set("allow_platform/hw" platform/pc platform/machine ${base})
set("allow_platform/host" platform/*)

# What a program may use: the facade, the support and run-time libraries, the
# formats, the compiled-in fonts and texts, and the machine's plain types.
# Its main.cpp alone starts it through the runner.
set(program platform/pc platform/hw platform/rtl platform/crt platform/graph ${base}
    platform/machine/types.h platform/host/runner/run_program.h content/builtin content/fonts)

set("allow_reader/music" ${program})
set("allow_reader/charts" ${program})
set("allow_reader/viewer" ${program})
set("allow_reader/startup" reader/music ${program})
set("allow_reader/pictures" reader/startup reader/music ${program})
set("allow_reader/shell" reader/* ${program})

set("allow_intro/video" ${program})
set("allow_intro/pictures" intro/video ${program})
set("allow_intro/sequence" intro/video ${program})
set("allow_intro/sound" intro/video ${program})
set("allow_intro/text" intro/sequence intro/video ${program})
set("allow_intro/scenes" intro/pictures intro/sequence intro/sound intro/text intro/video ${program})
set("allow_intro" intro/* ${program})

set("allow_starter" ${program})

# The generators run on the host and may use the whole platform; the music
# pipeline checks its modules with the reader's own engine; the intro's
# sprites are drawn to the numbers the shooter scene steers and fires with.
set("allow_content" content/* platform/* reader/music intro/scenes/shooter_layout.h)

function(layer_of path out)
  if(path STREQUAL "platform/pc.h")
    set(${out} platform/pc PARENT_SCOPE)
  elseif(path MATCHES "^(platform|content|reader|intro)/([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}" PARENT_SCOPE)
  elseif(path MATCHES "^([^/]+)/")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

function(rule_of layer out)
  set(l "${layer}")
  while(NOT DEFINED "allow_${l}")
    if(NOT l MATCHES "/")
      set(${out} "NONE" PARENT_SCOPE)
      return()
    endif()
    string(REGEX REPLACE "/[^/]+$" "" l "${l}")
  endwhile()
  set(${out} "${allow_${l}}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE}
  ${SOURCE}/platform/*.h ${SOURCE}/platform/*.cpp ${SOURCE}/content/*.h ${SOURCE}/content/*.cpp
  ${SOURCE}/reader/*.h ${SOURCE}/reader/*.cpp ${SOURCE}/intro/*.h ${SOURCE}/intro/*.cpp
  ${SOURCE}/starter/*.h ${SOURCE}/starter/*.cpp)

set(faults 0)
foreach(file ${files})
  if(file MATCHES "/tests/|/testing/|_test\\.cpp$")
    continue()
  endif()
  layer_of("${file}" from)
  rule_of("${from}" allowed)
  if(allowed STREQUAL "NONE")
    message(SEND_ERROR "${file}: layer ${from} has no rule in cmake/check_layers.cmake")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT EXISTS ${SOURCE}/${header})
      continue()  # a generated source, or one beside the file
    endif()
    layer_of("${header}" to)
    if(to STREQUAL from OR header IN_LIST allowed OR to IN_LIST allowed)
      continue()
    endif()
    set(ok FALSE)
    foreach(entry ${allowed})
      if(entry MATCHES "^(.*)/\\*$")
        set(prefix "${CMAKE_MATCH_1}/")
        string(FIND "${to}/" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endif()
    endforeach()
    if(NOT ok)
      message(SEND_ERROR "${file}: ${from} includes ${header} (${to}), which its layer may not")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH files count)
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} includes run against the layers")
endif()
message(STATUS "${count} files, every include within the layers")
