#include "support/dialog_driver.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

// Runs `act` once, on the first modal window that `pick` takes; `pick` answers null for others.
// The timer that waits for it goes once it has run.
template <class W>
QPointer<QTimer> WhenModal(W* (*pick)(QWidget*), std::function<void(W*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, pick, act = std::move(act)] {
        W* shown = pick(QApplication::activeModalWidget());
        if (!shown)
            return;
        timer->stop();
        timer->deleteLater();
        act(shown);
    });
    timer->start();
    return timer;
}

QFileDialog* FileDialog(QWidget* w)
{
    return qobject_cast<QFileDialog*>(w);
}

QMessageBox* MessageBox(QWidget* w)
{
    return qobject_cast<QMessageBox*>(w);
}

}  // namespace

void TypeInFileDialog(const QString& folder, const QString& name, QString* refused)
{
    WhenModal<QFileDialog>(FileDialog, [folder, name, refused](QFileDialog* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            ADD_FAILURE() << "a file dialog without its file name box";
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        // The operator types where the focus is: in the dialog, active, in its file name box.
        QApplication::setActiveWindow(dialog);
        if (!QTest::qWaitForWindowActive(dialog))
            ADD_FAILURE() << "the file dialog did not become the active window";
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        Type(edit, name);
        // Enter on a name the dialog refuses puts a box over it, modal within this key press.
        const QPointer<QTimer> watch = WhenModal<QMessageBox>(MessageBox, [refused](QMessageBox* box) {
            *refused = box->text();
            box->done(QMessageBox::Ok);
        });
        QTest::keyClick(edit, Qt::Key_Return);
        delete watch;  // no box came: no later one is taken for the dialog's
        if (dialog->isVisible())
            dialog->reject();
    });
}
