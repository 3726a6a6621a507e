one.o: \
  /tmp/vantrel-test-W05Yue/tool-cases/LauncherBuildTest.ARefusingHostIsNamedAndTheCompilesRunHere/App/one.cpp
