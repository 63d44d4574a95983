#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

// Records what is logged, as "category: text" lines, while it lives; nothing
// reaches the console meanwhile. One at a time.
class LogCapture
{
  public:
    LogCapture()
    {
        current() = this;
        previous_ = qInstallMessageHandler(&LogCapture::keep);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines;

    // The lines of one category, without its name.
    QStringList of(const char *category) const
    {
        const QString prefix = QString::fromLatin1(category) + QStringLiteral(": ");
        QStringList out;
        for (const QString &line : lines)
            if (line.startsWith(prefix))
                out << line.mid(prefix.size());
        return out;
    }

  private:
    static inline LogCapture *current_ = nullptr;
    static LogCapture *&current() { return current_; }
    static void keep(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        if (LogCapture *c = current())
            c->lines << QString::fromLatin1(context.category ? context.category : "default") +
                            QStringLiteral(": ") + text;
    }
    QtMessageHandler previous_ = nullptr;
};
