# vantrel_add_test(NAME SOURCES ... LIBS ... [WINDOW] [DISPLAY] [BROWSER])
#   One GoogleTest executable, its cases registered with CTest one by one.
#   WINDOW runs it on Qt's offscreen platform; DISPLAY needs the X server
#   that scripts/test starts (DISPLAY is passed through from the caller);
#   those share the display's one pointer and keyboard focus, so they run
#   one at a time. BROWSER marks a window test that starts the embedded
#   browser, whose Chromium threads are out of the thread sanitizer's
#   sight. Each test carries one label, so a run can pick them: "display"
#   for the X server's, else "browser", else "window" (ctest -LE display:
#   all but the X server's).
find_package(GTest REQUIRED)
include(GoogleTest)

function(vantrel_add_test name)
  cmake_parse_arguments(T "WINDOW;DISPLAY;BROWSER" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE vantrel_test_main ${T_LIBS} GTest::gtest GTest::gmock)
  set(env "")
  set(lock "")
  set(label "")
  if(T_WINDOW)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
    set(label LABELS window)
  endif()
  if(T_BROWSER)
    set(label LABELS browser)
  endif()
  if(T_DISPLAY)
    list(APPEND env "QT_QPA_PLATFORM=xcb")
    set(lock RESOURCE_LOCK x_display_input)
    set(label LABELS display)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "${env}" ${label} ${lock})
endfunction()
