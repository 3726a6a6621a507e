# vantrel_add_test(NAME SOURCES ... LIBS ... [WINDOW] [DISPLAY])
#   One GoogleTest executable, its cases registered with CTest one by one.
#   WINDOW runs it on Qt's offscreen platform; DISPLAY needs the X server
#   that scripts/test starts (DISPLAY is passed through from the caller);
#   those share the display's one pointer and keyboard focus, so they run
#   one at a time.
find_package(GTest REQUIRED)
include(GoogleTest)

function(vantrel_add_test name)
  cmake_parse_arguments(T "WINDOW;DISPLAY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE vantrel_test_main ${T_LIBS} GTest::gtest GTest::gmock)
  set(env "")
  set(lock "")
  if(T_WINDOW)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(T_DISPLAY)
    list(APPEND env "QT_QPA_PLATFORM=xcb")
    set(lock RESOURCE_LOCK x_display_input)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${name}."
    PROPERTIES ENVIRONMENT "${env}" ${lock})
endfunction()
