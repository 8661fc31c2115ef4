// The error boundary: an exception from a handler ends in one error box and the program goes on.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <stdexcept>
#include "platform/application.h"
#include "platform/rtl.h"
#include "support/print.h"
#include "support/scripted_dialogs.h"

using namespace platform;

namespace {

// A card-file-like handler owner: reads a field the way the programs do, without testing it.
struct Form {
    QString field;
    int done = 0;
    QList<int> seen;
    void Button1Click()
    {
        rtl::StrToInt(field);
        ++done;
    }
    void ValueChanged(int v)
    {
        seen << v;
        if (v > 5)
            throw Exception(QStringLiteral("Valeur trop grande : %1").arg(v));
    }
};

TEST(ErrorBoundary, AnExceptionInAGuardedSlotShowsOneErrorBoxAndTheNextClickWorks)
{
    Form form;
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, guard(&form, &Form::Button1Click));
    ScriptedDialogs d;
    d.message(QStringLiteral("\"douze\" n'est pas un nombre entier valide"));
    form.field = QStringLiteral("douze");
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(form.done, 0);
    form.field = QStringLiteral("12");
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(form.done, 1);
    EXPECT_EQ(d.shown, QStringList{"message: \"douze\" n'est pas un nombre entier valide"});
}

TEST(ErrorBoundary, GuardPassesTheSignalsArguments)
{
    Form form;
    QSpinBox spin;
    QObject::connect(&spin, &QSpinBox::valueChanged, guard(&form, &Form::ValueChanged));
    ScriptedDialogs d;
    d.message(QStringLiteral("Valeur trop grande : 7"));
    spin.setValue(3);
    spin.setValue(7);
    spin.setValue(4);
    EXPECT_EQ(form.seen, (QList<int>{3, 7, 4}));
}

// A window whose key handler fails on 'X' and counts the other keys.
class FragileWidget : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_X)
            throw std::runtime_error("clavier en panne");
        ++keys;
    }
};

TEST(ErrorBoundary, AnExceptionInAnEventHandlerIsCaughtByTheApplication)
{
    FragileWidget w;
    ScriptedDialogs d;
    d.message(QStringLiteral("clavier en panne")).message(QStringLiteral("clavier en panne"));
    QTest::keyClick(&w, Qt::Key_A);
    QTest::keyClick(&w, Qt::Key_X);  // sent directly
    QTest::keyClick(&w, Qt::Key_B);
    QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
    QCoreApplication::processEvents();  // through the event loop
    QTest::keyClick(&w, Qt::Key_C);
    EXPECT_EQ(w.keys, 3);
    EXPECT_TRUE(d.done());
}

TEST(ErrorBoundary, ShowsTheMessageOfEveryKindOfException)
{
    ScriptedDialogs d;
    d.message(QStringLiteral("Stock épuisé"))
        .message(QStringLiteral("\"1.5\" n'est pas un nombre valide"))
        .message(QStringLiteral("bad_alloc-like"))
        .message(QStringLiteral("Erreur inconnue"));
    Guarded([] { throw Exception(QStringLiteral("Stock épuisé")); });
    Guarded([] { rtl::StrToFloat(QStringLiteral("1.5")); });
    Guarded([] { throw std::logic_error("bad_alloc-like"); });
    Guarded([] { throw 42; });
}

// A boundary told which exceptions it stops and what to do with them: a handler that passes over
// a text that does not convert goes on to its end, silently; any other error still reaches the
// handler's own boundary and its error box.
TEST(ErrorBoundary, ABoundaryStopsOnlyTheExceptionsItIsGiven)
{
    const struct {
        const char* what;
        std::function<void()> fails;
        QString box;  // the error box shown, if any
        int finished;
    } cases[] = {
        {"a text that does not convert", [] { rtl::StrToInt(QStringLiteral("douze")); }, QString(), 1},
        {"another error", [] { throw Exception(QStringLiteral("Stock épuisé")); }, "Stock épuisé", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int passedOver = 0, finished = 0;
        QPushButton button;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            Guarded([&] {
                Guarded<EConvertError>(c.fails, [&](const EConvertError*) { ++passedOver; });
                ++finished;
            });
        });
        ScriptedDialogs d;
        if (!c.box.isEmpty())
            d.message(c.box);
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(finished, c.finished);
        EXPECT_EQ(passedOver, c.finished);
        EXPECT_EQ(d.shown, c.box.isEmpty() ? QStringList() : QStringList{"message: " + c.box});
    }
}

// Qt's own dialogs (open, save, print) take their words from Qt's French translation once the
// program has loaded it at start.
TEST(Translation, QtsOwnDialogsSpeakFrench)
{
    const auto unload = qScopeGuard([] {
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    });
    ASSERT_TRUE(InstallFrenchTranslation());
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(), QStringLiteral("Voir dans :"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text().remove(QLatin1Char('&')),
              QStringLiteral("Nom de fichier :"));
    QDialogButtonBox* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annuler"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Imprimer"));
}

// Velmora and Tandel start the same way (french_start does as they do) on machines set to
// another language: the calendar, the file dialogs and Qt's own words are French, and the
// machine's language stays what it was for the C library and for the programs started from ours.
TEST(Start, TheStandardWidgetsSpeakFrenchWhateverTheMachinesLanguage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile letter(folder.filePath(QStringLiteral("lettre.rtf")));
    ASSERT_TRUE(letter.open(QIODevice::WriteOnly));
    letter.write(QByteArray(3000, 'x'));
    letter.close();
    ASSERT_TRUE(letter.open(QIODevice::ReadOnly));
    ASSERT_TRUE(letter.setFileTime(QDateTime(QDate(2024, 12, 3), QTime(10, 30)), QFileDevice::FileModificationTime));
    letter.close();

    const struct {
        QStringList language;  // the machine's settings
        const char* lcAll;
        const char* languageAfter;
        const char* clib;  // the C library's locale, where the test machine surely has it
    } machines[] = {
        {{"LANG=en_US.UTF-8"}, "<unset>", "<unset>", nullptr},  // a week from Sunday, "Dec", "KiB"
        {{"LANG=en_US.UTF-8", "LC_ALL=C.UTF-8", "LANGUAGE=en_US:en"}, "C.UTF-8", "en_US:en", "C.UTF-8"},
        {{"LANG=C.UTF-8"}, "<unset>", "<unset>", "C.UTF-8"},
    };
    for (const auto& machine : machines) {
        const std::string name = machine.language.join(u' ').toStdString();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& variable : environment.keys())
            if (variable.startsWith(QLatin1String("LC_")) || variable == QLatin1String("LANG")
                || variable == QLatin1String("LANGUAGE"))
                environment.remove(variable);
        for (const QString& setting : machine.language)
            environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(FRENCH_START), {folder.path()});
        ASSERT_TRUE(program.waitForFinished(60000)) << name;
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        QStringList shown = QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QStringList expected = {
            "locale=fr_FR",
            QStringLiteral("LC_ALL=") + machine.lcAll,
            QStringLiteral("LANGUAGE=") + machine.languageAfter,
            QStringLiteral("numbers=%1").arg(machine.clib),
            QStringLiteral("characters=%1").arg(machine.clib),
            "firstday=1",
            "dayheader=lun.",
            "size=2,93 Kio",
            "date=03/12/2024 10:30",
            "lookin=Voir dans :",
        };
        if (!machine.clib)
            for (QStringList* lines : {&shown, &expected})
                lines->removeIf([](const QString& line) {
                    return line.startsWith(QLatin1String("numbers=")) || line.startsWith(QLatin1String("characters="));
                });
        EXPECT_EQ(shown, expected) << name;
    }
}

}  // namespace
