two.o: \
  /tmp/vantrel-test-W05Yue/tool-cases/LauncherBuildTest.DistccCompilesOnItsHostAndTheDaemonSaysSo/App/two.c
