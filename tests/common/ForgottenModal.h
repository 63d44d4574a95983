#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

// A modal window that no test answers (a real message box left installed
// where a test expected its own recorder) holds its suite in the box's own
// loop until the hang report ends it, with only a stack to show. This watch
// runs inside that loop: a modal window still open a minute after it came
// up fails the running test with its text and is closed, so the suite goes
// on and its failure names the window. No test keeps a window open that
// long on purpose.
inline void watchForForgottenModals()
{
    struct Seen {
        QPointer<QWidget> window;
        QElapsedTimer since;
    };
    auto seen = std::make_shared<Seen>();
    auto *watch = new QTimer(qApp);
    watch->setInterval(1000);
    QObject::connect(watch, &QTimer::timeout, [seen] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal != seen->window) {
            seen->window = modal;
            seen->since.start();
            return;
        }
        if (!modal || seen->since.elapsed() < 60000)
            return;
        QString text = modal->windowTitle();
        if (const auto *box = qobject_cast<QMessageBox *>(modal))
            text += QStringLiteral(": ") + box->text();
        else
            for (const QLabel *label : modal->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    text += QStringLiteral(": ") + label->text();
        ADD_FAILURE() << "a modal window stayed open for a minute with nobody to answer it: "
                      << text.toStdString();
        seen->window = nullptr;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
    watch->start();
}
