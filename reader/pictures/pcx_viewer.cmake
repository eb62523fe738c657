# The stand-alone picture viewer and its tests.
add_library(kv9_reader_pcx_viewer STATIC
  ${CMAKE_CURRENT_LIST_DIR}/pcx_viewer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcx_viewer_decode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcx_viewer_loops.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcx_viewer_modes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcx_viewer_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcx_viewer_sinks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcx_viewer_state.cpp)
target_link_libraries(kv9_reader_pcx_viewer PUBLIC kv9_hw kv9_rtl kv9_machine kv9_formats)

add_executable(kv9_reader_pcx_viewer_tests
  ${CMAKE_CURRENT_LIST_DIR}/tests/pcx_viewer_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/pcx_viewer_paths_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/pcx_viewer_screen_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/pcx_viewer_messages_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tests/pcx_viewer_magazine_test.cpp)
target_link_libraries(kv9_reader_pcx_viewer_tests PRIVATE
  kv9_reader_pcx_viewer kv9_headless kv9_render kv9_pictures kv9_test_support GTest::gtest_main)
target_compile_definitions(kv9_reader_pcx_viewer_tests PRIVATE KV9_MAGAZINE_DIR="${KV9_MAGAZINE_DIR}")
add_dependencies(kv9_reader_pcx_viewer_tests kv9_picture_files)
gtest_discover_tests(kv9_reader_pcx_viewer_tests)
