// Several test programs in one executable: the tests of a folder compile in batches (their shared
// headers parsed once a batch, not once a test), and CTest runs each as
// "<executable> <test name> [QtTest arguments]", with the test's own name as argv[0].
#pragma once

namespace kvtest {

using TestMain = int (*)(int argc, char* argv[]);

// Called once per test at start-up; the name is the test source's file name without ".cpp".
bool registerTestMain(const char* name, TestMain run);

} // namespace kvtest
