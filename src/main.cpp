#include <QApplication>
#include <QLabel>
#include <QMainWindow>

// Stand-in main window until the editor window exists.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VA-Z8 Editor"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.1.0"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("VA-Z8 Editor"));
    auto *label = new QLabel(QStringLiteral("VA-Z8 Editor 2.1.0"), &window);
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(800, 500);
    window.show();
    return app.exec();
}
