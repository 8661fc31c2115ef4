// A program that starts as Velmora and Tandel do, then tells what the standard widgets show, one
// "name=value" line each, and what it leaves of the machine's language to the C library and to
// the programs it would start. Its first argument is a folder holding one file to list.
//
//   locale      the default locale's name
//   firstday    the calendar's first day of the week (1 Monday ... 7 Sunday)
//   dayheader   the calendar's heading over its first column of days
//   size, date  the file dialog's size and date of the file
//   lookin      the file dialog's "Look in" label
//   LC_ALL, LANGUAGE  the environment after the start ("<unset>" when it has none)
//   numbers, characters  the C library's locales for them after the start
#include <QCalendarWidget>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QTextStream>
#include <QTreeView>
#include <clocale>
#include "platform/application.h"

namespace {

QString Environment(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QStringLiteral("<unset>");
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::FrenchApplication application(argc, argv);
    if (argc < 2)
        return 2;
    QTextStream out(stdout);
    out << "locale=" << QLocale().name() << '\n';
    out << "LC_ALL=" << Environment("LC_ALL") << '\n';
    out << "LANGUAGE=" << Environment("LANGUAGE") << '\n';
    out << "numbers=" << std::setlocale(LC_NUMERIC, nullptr) << '\n';
    out << "characters=" << std::setlocale(LC_CTYPE, nullptr) << '\n';

    QCalendarWidget calendar;
    calendar.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    out << "firstday=" << int(calendar.firstDayOfWeek()) << '\n';
    if (auto* days = calendar.findChild<QTableView*>())
        out << "dayheader=" << days->model()->index(0, 0).data().toString() << '\n';

    QFileDialog dialog(nullptr, QString(), QString::fromLocal8Bit(argv[1]));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.show();
    auto* files = dialog.findChild<QTreeView*>();
    if (!files)
        return 3;
    // The folder is read in the background.
    if (!QTest::qWaitFor([&] { return files->model()->rowCount(files->rootIndex()) > 0; }, 10000))
        return 4;
    const QModelIndex file = files->model()->index(0, 0, files->rootIndex());
    out << "size=" << file.siblingAtColumn(1).data().toString() << '\n';
    out << "date=" << file.siblingAtColumn(3).data().toString() << '\n';
    if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel")))
        out << "lookin=" << label->text() << '\n';
    return 0;
}
