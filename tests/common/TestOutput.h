#pragma once

#include <QDir>
#include <QString>

// Where tests leave files worth looking at (rendered widgets, written files).
inline QString testOutputPath(const QString &fileName)
{
    const QString dir = QStringLiteral(VAZ8_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + fileName;
}
