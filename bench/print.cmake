# Print benchmark: a revaluation with monthly interest from 1947 to today rendered to PDF.
# Included from bench/CMakeLists.txt.
add_executable(bench-print
  ${CMAKE_CURRENT_LIST_DIR}/print_report.cpp
  ${CMAKE_SOURCE_DIR}/tests/print/DatiStampaDiProva.cpp)
target_link_libraries(bench-print PRIVATE corvatto-core benchmark::benchmark)
target_compile_definitions(bench-print PRIVATE CORVATTO_REPORTS_DIR="${CMAKE_SOURCE_DIR}/reports")
