#pragma once
// The error boundary: an exception thrown by an event handler stops that handler and is shown
// in the standard error box; the program goes on. The same boundary, told what to do with what it
// stops, guards the paths that must not raise a box (the workstation server's socket events).
#include <QApplication>
#include <exception>
#include <type_traits>
#include <utility>

namespace platform {

// Shows the message of an exception that reached an event handler's boundary (an error box
// with OK, through the dialog service).
void ShowException(const std::exception& e);
void ShowUnknownException();

// Any exception at all, for the boundary's `Stopped`.
struct AnyError {};

// The error boundary: runs f; an exception of type `Stopped` (or derived from it) that escapes it
// is handed to `stop` and goes no further, and f's work stops where it was thrown. `stop` takes
// the exception, or null for one that is no std::exception; what it does with it is the caller's
// (show it, log it, pass over it). Other exceptions go on to the boundary around.
template <class Stopped = AnyError, class F, class Stop>
void Guarded(F&& f, Stop&& stop)
{
    if constexpr (std::is_same_v<Stopped, AnyError>) {
        try {
            std::forward<F>(f)();
        } catch (const std::exception& e) {
            stop(&e);
        } catch (...) {
            stop(static_cast<const std::exception*>(nullptr));
        }
    } else {
        try {
            std::forward<F>(f)();
        } catch (const Stopped& e) {
            stop(&e);
        }
    }
}

// The boundary of an event handler: whatever escapes f is shown in the error box.
template <class F>
void Guarded(F&& f)
{
    Guarded(std::forward<F>(f), [](const std::exception* e) { e ? ShowException(*e) : ShowUnknownException(); });
}

// A handler for connect(): guard(this, &TFiche::Button1Click) calls the member inside the
// boundary, whatever arguments the signal carries that the member takes.
template <class Obj, class... Args>
auto guard(Obj* obj, void (Obj::*member)(Args...))
{
    return [obj, member](Args... args) { Guarded([&] { (obj->*member)(args...); }); };
}

// Loads Qt's own French translation (Debian's qt6-translations-l10n), so that the standard dialogs
// (open, save, print, printer set-up) speak French. False when it is not installed: they then
// speak English. Both programs load it at start (FrenchApplication).
bool InstallFrenchTranslation();

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    // The last resort for an exception that left a handler without a guard.
    bool notify(QObject* receiver, QEvent* event) override;
};

namespace detail {
// Made before the application object, whose making reads the machine's language once for all.
struct FrenchSystemLanguage {
    FrenchSystemLanguage();
    QByteArray lcAll, language;
    bool hadLcAll, hadLanguage;
};
}  // namespace detail

// How both programs start: French whatever the machine's language. Qt's idea of the system's
// language is French (the file dialogs' dates and sizes: "déc.", "Kio"), so is the default locale
// (the calendar's names and weeks, spin boxes, date fields), and Qt's own dialogs take its French
// translation. The C library keeps the machine's numbers and characters (its messages are French
// where the machine has them), and the programs started from ours the machine's language.
class FrenchApplication : private detail::FrenchSystemLanguage, public Application {
public:
    FrenchApplication(int& argc, char** argv);
};

}  // namespace platform
