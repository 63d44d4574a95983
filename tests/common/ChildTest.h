#pragma once

// A test that needs a process of its own (a state no earlier test of the
// run may have touched, a process to kill, or one whose end is the point)
// runs a disabled test of the same program as a child. The parent run's
// filter, sharding and report file are taken out of the child's
// environment, so that it runs that test alone and writes no report over
// the parent's.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

inline QProcessEnvironment childTestEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *gtest : {"GTEST_FILTER", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_OUTPUT"})
        env.remove(QString::fromLatin1(gtest));
    return env;
}

// Starts the test named (Suite.DISABLED_Name) in child, with env (made from
// childTestEnvironment()).
inline void startChildTest(QProcess &child, const QString &test,
                           const QProcessEnvironment &env = childTestEnvironment())
{
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                          QStringLiteral("--gtest_filter=") + test});
}
