# Print benchmark: a revaluation with monthly interest from 1947 to the last index month,
# computed by the engine on the reference data, rendered to PDF. Include it from
# bench/CMakeLists.txt: include(${CMAKE_CURRENT_SOURCE_DIR}/print.cmake)
add_executable(bench-print ${CMAKE_CURRENT_LIST_DIR}/print_report.cpp)
target_link_libraries(bench-print PRIVATE corvatto-core benchmark::benchmark)
target_compile_definitions(bench-print PRIVATE
  CORVATTO_REPORTS_DIR="${CMAKE_SOURCE_DIR}/reports"
  CORVATTO_DATA_DIR="${CMAKE_SOURCE_DIR}/data")
