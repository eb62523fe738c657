# The magazine folder (KV9_MAGAZINE_DIR): the programs and every data file,
# ready to run. Two functions put things there:
#
# kv9_magazine_program(<target>)
#     copies the executable <target> into the folder after each build of it.
#
# kv9_magazine_files(<group> <file>...)
#     after the add_custom_command() that writes <file>... (absolute paths in
#     the folder), in the same CMakeLists: makes the target <group> that owns
#     the files. Whatever needs them depends on <group>, never on the files
#     themselves: add_dependencies(my_test <group>), or DEPENDS <group> in a
#     custom command. (A custom command's output is a file only its own folder
#     knows how to make; the Makefile generators find no rule for it elsewhere.)
#
#     add_custom_command(OUTPUT ${KV9_MAGAZINE_DIR}/x.dat
#       COMMAND kv9_make_x ${KV9_MAGAZINE_DIR}/x.dat DEPENDS kv9_make_x VERBATIM)
#     kv9_magazine_files(kv9_x_file ${KV9_MAGAZINE_DIR}/x.dat)
#
# The target `magazine` (built by default) depends on every program and every
# group, so depending on it means "the whole folder". Its property
# KV9_MAGAZINE_FILES lists every generated file, for a custom command that
# must rerun when any of them changes: DEPENDS magazine
# $<TARGET_PROPERTY:magazine,KV9_MAGAZINE_FILES>.

add_custom_target(magazine ALL)
set_property(TARGET magazine PROPERTY KV9_MAGAZINE_FILES "")

function(kv9_magazine_program target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${KV9_MAGAZINE_DIR}/$<TARGET_FILE_NAME:${target}>
    VERBATIM)
  add_dependencies(magazine ${target})
endfunction()

function(kv9_magazine_files group)
  if(IS_ABSOLUTE "${group}" OR ARGC LESS 2)
    message(FATAL_ERROR "kv9_magazine_files(<group> <file>...): name the target that owns the files first (got '${group}')")
  endif()
  add_custom_target(${group} DEPENDS ${ARGN})
  add_dependencies(magazine ${group})
  set_property(TARGET magazine APPEND PROPERTY KV9_MAGAZINE_FILES ${ARGN})
endfunction()
