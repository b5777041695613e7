// Velbrook Skyvane: the Sun and the nine planets, one page each.

#include "app/application.h"
#include "app/dialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velbrook Skyvane"));
    QApplication::setApplicationVersion(QStringLiteral(SKYVANE_VERSION));

    Skyvane::MessageBoxDialogs dialogs;
    // The body text files lie beside the executable, wherever it is started from.
    Skyvane::Application app(dialogs, QCoreApplication::applicationDirPath());
    app.start();
    return QApplication::exec();
}
