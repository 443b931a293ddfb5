# The test executables' precompiled header: the widget one plus GoogleTest. Not QtTest: its
# headers read QT_TESTCASE_BUILDDIR, which Qt defines per target, so GCC would refuse the header
# in every executable but one.
#
# Test code is compiled with light optimisation and line tables only (-Og -g1) outside a Debug
# build: it is most of the sources, and -O2 with full debug information doubles its compile time
# on a two-core CI machine while the code under test keeps its own flags. A crash still shows
# file and line. The executables' objects and their shared header must agree on these flags.
set(kervale_test_compile_options "$<$<NOT:$<CONFIG:Debug>>:-Og;-g1>")
# A test file's fixture sits in its anonymous namespace and GoogleTest's TEST_F class outside it.
# GCC warns of that only outside the main source file (it takes such a class for one a header
# shares), and in a unity batch no test file is the main one.
list(APPEND kervale_test_compile_options "$<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>")
add_library(kervale_test_pch STATIC ${CMAKE_CURRENT_LIST_DIR}/pch_anchor.cpp)
target_link_libraries(kervale_test_pch PUBLIC Qt6::Widgets GTest::gtest)
target_compile_options(kervale_test_pch PRIVATE ${kervale_test_compile_options})
target_precompile_headers(kervale_test_pch PUBLIC
  ${kervale_pch_std} ${kervale_pch_qtcore} ${kervale_pch_more} ${kervale_pch_qtwidgets}
  <QCoreApplication> <QTemporaryDir> <QProcess> <gtest/gtest.h>)

function(kervale_use_test_pch target)
  target_link_libraries(${target} PRIVATE Qt6::Widgets GTest::gtest)
  target_compile_options(${target} PRIVATE ${kervale_test_compile_options})
  target_precompile_headers(${target} REUSE_FROM kervale_test_pch)
endfunction()

# Test slots. A test that keeps a core busy takes two slots and one "cpus" resource; the
# end-to-end polls and round trips against the simulated register in its own process take one
# slot and no resource, as they spend nearly all their time waiting on the line at the register's
# real speed (a few per cent of a core). scripts/test gives ctest a resource file with one "cpus"
# a core and four slots a core: a two-core machine runs two busy tests at a time and four line
# waits beside them. A plain `ctest --parallel 4` (no resource file) on two cores runs two busy
# tests, or one and two waits.
set(kervale_busy_test_slots 2)
set(kervale_busy_test_properties PROCESSORS ${kervale_busy_test_slots} RESOURCE_GROUPS cpus:1)

# kervale_add_test(<area> LIBS <libs...>)
# One test executable per test area, kervale_<area>_tests; the folders below the area add
# their files to it with target_sources. Registered with ctest under the area's label.
function(kervale_add_test area)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(target kervale_${area}_tests)
  add_executable(${target})
  # Test sources are compiled in batches: one file costs mostly what the headers and GoogleTest's
  # templates cost, and a batch pays that once. Names local to a test file must differ from
  # those of the other files of its area.
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} kervale_testsupport GTest::gtest GTest::gtest_main Qt6::Test)
  kervale_use_test_pch(${target})
  gtest_discover_tests(${target}
    PROPERTIES LABELS ${area} ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300
      ${kervale_busy_test_properties}
    DISCOVERY_TIMEOUT 60)
endfunction()
