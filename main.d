main.o: \
  /tmp/vantrel-test-Mwuo07/tool-cases/LauncherBuildTest.ARefusingHostIsNamedAndTheCompilesRunHere/App/main.cpp
