# The test executables' precompiled header: the widget one plus GoogleTest. Not QtTest: its
# headers read QT_TESTCASE_BUILDDIR, which Qt defines per target, so GCC would refuse the header
# in every executable but one.
add_library(kervale_test_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
target_link_libraries(kervale_test_pch PUBLIC Qt6::Widgets GTest::gtest)
target_precompile_headers(kervale_test_pch PUBLIC
  ${kervale_pch_std} ${kervale_pch_qtcore} ${kervale_pch_more} ${kervale_pch_qtwidgets}
  <QCoreApplication> <QTemporaryDir> <QProcess> <gtest/gtest.h>)

function(kervale_use_test_pch target)
  target_link_libraries(${target} PRIVATE Qt6::Widgets GTest::gtest)
  target_precompile_headers(${target} REUSE_FROM kervale_test_pch)
endfunction()

# kervale_add_test(<area> LIBS <libs...>)
# One test executable per test area, kervale_<area>_tests; the folders below the area add
# their files to it with target_sources. Registered with ctest under the area's label.
function(kervale_add_test area)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(target kervale_${area}_tests)
  add_executable(${target})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} kervale_testsupport GTest::gtest GTest::gtest_main Qt6::Test)
  kervale_use_test_pch(${target})
  gtest_discover_tests(${target}
    PROPERTIES LABELS ${area} ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300
    DISCOVERY_TIMEOUT 60)
endfunction()
