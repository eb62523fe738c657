# Helpers that lay out the magazine folder.
#
# kv9_magazine_program(target)      copies an executable into the magazine folder
# kv9_magazine_files(file...)       registers generated data files (absolute paths
#                                   inside KV9_MAGAZINE_DIR) produced by custom commands
# kv9_finish_magazine()             the `magazine` target that builds all of them

define_property(GLOBAL PROPERTY KV9_MAGAZINE_FILES
  BRIEF_DOCS "generated magazine files" FULL_DOCS "generated magazine files")

function(kv9_magazine_program target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${target}> ${KV9_MAGAZINE_DIR}/$<TARGET_FILE_NAME:${target}>
    VERBATIM)
endfunction()

function(kv9_magazine_files)
  set_property(GLOBAL APPEND PROPERTY KV9_MAGAZINE_FILES ${ARGN})
endfunction()

function(kv9_finish_magazine)
  get_property(files GLOBAL PROPERTY KV9_MAGAZINE_FILES)
  add_custom_target(magazine ALL DEPENDS ${files})
endfunction()
