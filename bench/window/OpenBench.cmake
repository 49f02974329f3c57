# Opening a film and showing page 2 (OpenBench.cpp); included by this folder's CMakeLists.txt, and by that
# of an earlier tree that bench/window/layout.sh builds to compare with.
add_executable(bench_window_open ${CMAKE_CURRENT_LIST_DIR}/OpenBench.cpp ${PROJECT_SOURCE_DIR}/tests/gui/GuiSupport.cpp)
target_include_directories(bench_window_open PRIVATE ${PROJECT_SOURCE_DIR}/tests/gui ${PROJECT_SOURCE_DIR}/bench/common)
target_link_libraries(bench_window_open PRIVATE kodra_gui Qt6::Test)
target_compile_definitions(bench_window_open PRIVATE KODRA_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
