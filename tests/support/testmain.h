#pragma once

#include "support/testenvironment.h"

#include <QTest>

/// Runs the test classes one after another in one TestEnvironment. A class's name as the first
/// argument runs only that class, with the remaining arguments.
template<typename... Tests>
int runTests(int argc, char **argv)
{
    const TestEnvironment environment(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    const bool oneClass = ((arguments.value(1) == Tests::staticMetaObject.className()) || ...);
    const QString wanted = oneClass ? arguments.takeAt(1) : QString();

    int failures = 0;
    const auto run = [&]<typename Test>() {
        if (oneClass && wanted != Test::staticMetaObject.className())
            return;
        Test test;
        failures += QTest::qExec(&test, arguments);
    };
    (run.template operator()<Tests>(), ...);
    return failures == 0 ? 0 : 1;
}

#define RECASTER_TEST_MAIN(...)                                                                                        \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        return runTests<__VA_ARGS__>(argc, argv);                                                                      \
    }
