// Included first by every generated batch of test sources. QTEST_MAIN and its variants, as each
// test source writes them, then register the test's main function under KV_TEST_NAME (the batch
// defines it before each source) instead of defining main().
#pragma once

#include <QtTest/qtest.h>

#include "support/programs/test_programs.h"

#define KV_TEST_MAIN_AT(id, TestObject, ...) KV_TEST_MAIN_AT_(id, TestObject, __VA_ARGS__)
#define KV_TEST_MAIN_AT_(id, TestObject, ...)                                                      \
    static int kvTestMain##id(int argc, char* argv[]) {                                            \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                    \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    [[maybe_unused]] static const bool kvTestRegistered##id =                                      \
        ::kvtest::registerTestMain(KV_TEST_NAME, &kvTestMain##id);

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) KV_TEST_MAIN_AT(__COUNTER__, TestObject, __VA_ARGS__)
