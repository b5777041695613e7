#include "dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace Skyvane {

bool MessageBoxDialogs::confirmQuit(QWidget *parent)
{
    // Built by hand: QMessageBox::question would add a question-mark icon.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Quit?"),
                    QStringLiteral("Are you sure that you want to quit?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxDialogs::reportFailure(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message,
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

} // namespace Skyvane
