two.o: \
  /tmp/vantrel-test-Mwuo07/tool-cases/LauncherBuildTest.DistccCompilesOnItsHostAndTheDaemonSaysSo/App/two.c
