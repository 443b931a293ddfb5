# kervale_add_test(<area> LIBS <libs...>)
# One test executable per test area, kervale_<area>_tests; the folders below the area add
# their files to it with target_sources. Registered with ctest under the area's label.
function(kervale_add_test area)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(target kervale_${area}_tests)
  add_executable(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} kervale_testsupport GTest::gtest GTest::gtest_main Qt6::Test)
  kervale_use_pch(${target})
  gtest_discover_tests(${target}
    PROPERTIES LABELS ${area} ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300
    DISCOVERY_TIMEOUT 60)
endfunction()
