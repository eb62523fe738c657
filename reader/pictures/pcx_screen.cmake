# The loader that draws pictures into the reader's own graphics screen.
add_library(kv9_pcx_screen STATIC
  ${CMAKE_CURRENT_LIST_DIR}/pcx_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcx_screen_dac.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcx_screen_header.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pcx_screen_messages.cpp)
target_link_libraries(kv9_pcx_screen PUBLIC kv9_hw kv9_rtl kv9_crt kv9_graph kv9_reader_startup kv9_formats)

add_executable(kv9_pcx_screen_tests ${CMAKE_CURRENT_LIST_DIR}/pcx_screen_test.cpp)
target_link_libraries(kv9_pcx_screen_tests PRIVATE kv9_pcx_screen kv9_headless kv9_test_support GTest::gtest_main)
gtest_discover_tests(kv9_pcx_screen_tests)
