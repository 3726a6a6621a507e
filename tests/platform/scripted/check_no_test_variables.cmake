# Fails when PROGRAM names any of the scripted runs' environment variables,
# and when TEST_PROGRAM (a test build's program, which reads them) names
# none, which would mean the check sees nothing. Code that reads a variable
# holds its name as text, so a program without the names cannot read them.
foreach(kind PROGRAM TEST_PROGRAM)
  file(STRINGS "${${kind}}" names_${kind} REGEX "VANTREL_TEST_(MESSAGEBOX|FILEDIALOG|POPUPMENU)")
  list(LENGTH names_${kind} found_${kind})
endforeach()
if(found_PROGRAM GREATER 0)
  message(FATAL_ERROR "${PROGRAM} reads the test variables: ${names_PROGRAM}")
endif()
if(found_TEST_PROGRAM EQUAL 0)
  message(FATAL_ERROR "${TEST_PROGRAM} names no test variable: the check would see nothing")
endif()
message(STATUS "${PROGRAM} names none of the test variables")
