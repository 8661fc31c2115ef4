#include "platform/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>
#include "platform/dialogs.h"
#include "platform/exception.h"

namespace platform {

void ShowException(const std::exception& e)
{
    const auto* own = dynamic_cast<const Exception*>(&e);
    MessageDlg(own ? own->Message : QString::fromUtf8(e.what()), mtError, mbOK);
}

void ShowUnknownException()
{
    MessageDlg(QStringLiteral("Erreur inconnue"), mtError, mbOK);
}

bool InstallFrenchTranslation()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

namespace detail {

FrenchSystemLanguage::FrenchSystemLanguage()
    : lcAll(qgetenv("LC_ALL")), language(qgetenv("LANGUAGE")), hadLcAll(qEnvironmentVariableIsSet("LC_ALL")),
      hadLanguage(qEnvironmentVariableIsSet("LANGUAGE"))
{
    // Qt takes the system's language from these once, while the application object is made; no
    // call of its own changes it afterwards. LANGUAGE would otherwise still name another language
    // first.
    qputenv("LC_ALL", "fr_FR.UTF-8");
    qputenv("LANGUAGE", "fr_FR:fr");
}

}  // namespace detail

FrenchApplication::FrenchApplication(int& argc, char** argv) : Application(argc, argv)
{
    QLocale::system();  // read now, while the environment says French
    if (hadLcAll)
        qputenv("LC_ALL", lcAll);
    else
        qunsetenv("LC_ALL");
    if (hadLanguage)
        qputenv("LANGUAGE", language);
    else
        qunsetenv("LANGUAGE");
    // The C library as the machine has it (a French locale it may not have installed would leave
    // it without UTF-8), and so the programs the workstation starts; only its messages (a file
    // that cannot be written says why) are French where the machine has them.
    std::setlocale(LC_ALL, "");
    std::setlocale(LC_MESSAGES, "fr_FR.UTF-8");
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    InstallFrenchTranslation();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    Guarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace platform
