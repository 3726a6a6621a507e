main.o: \
  /tmp/vantrel-test-PjhK6Q/tool-cases/LauncherBuildTest.CcacheInFrontOfDistccSendsOnlyMissesToTheHost/App/main.cpp
