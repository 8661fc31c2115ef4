/*
 * Stands in for the process's dialog service while it lives, answering each dialog from a queue of
 * expectations that a test builds with chained calls. Every service method passes its kind and key
 * to next, which fails the test on a mismatch; the method then answers as if the operator had
 * cancelled. Typed file expectations go through the real file dialog instead, driven by
 * keystrokes. exec shows a real QDialog and hands it to its script. The destructor reports
 * expectations never met and puts the previous service back, so responders must end in reverse
 * order of creation.
 */
#include "scripted_dialogs.h"

#include <gtest/gtest.h>
#include <QDialog>
#include "support/dialog_driver.h"

using namespace platform;

namespace {

QString Describe(const QString& kind, const QString& key)
{
    // Example: kind "message" and key "Save?" give "message: Save?"; an empty key gives "message"
    // alone.
    return key.isEmpty() ? kind : kind + QStringLiteral(": ") + key;
}

// The button a scripted answer stands for; Esc (mrCancel) is always possible.
int ButtonOf(int result)
{
    // mrCancel falls to 0 here, and messageDlg never checks its button.
    switch (result) {
    case mrOk:
        return mbOK;
    case mrYes:
        return mbYes;
    case mrNo:
        return mbNo;
    case mrAbort:
        return mbAbort;
    case mrRetry:
        return mbRetry;
    case mrIgnore:
        return mbIgnore;
    default:
        return 0;
    }
}

}  // namespace

// The current service is kept before this one is installed, so nested responders restore one
// another on the way out.
ScriptedDialogs::ScriptedDialogs() : previous_(&Dialogs())
{
    SetDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    if (!expected_.empty()) {
        QStringList left;
        for (const auto& e : expected_)
            left << Describe(e.kind, e.key);
        ADD_FAILURE() << "dialogs expected but never shown: " << left.join(QStringLiteral(" | ")).toStdString()
                      << "\nshown: " << shown.join(QStringLiteral(" | ")).toStdString();
    }
    SetDialogs(previous_);
}

ScriptedDialogs::Expectation& ScriptedDialogs::add(const QString& kind, const QString& key)
{
    Expectation& e = expected_.emplace_back();
    e.kind = kind;
    e.key = key;
    return e;
}

ScriptedDialogs& ScriptedDialogs::message(const QString& text, int answer)
{
    add(QStringLiteral("message"), text).result = answer;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::input(const QString& caption, const QString& answer)
{
    add(QStringLiteral("input"), caption).answer = answer;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::inputCancel(const QString& caption)
{
    add(QStringLiteral("input"), caption).cancel = true;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::open(const QString& path)
{
    // No key: an open expectation matches a dialog with any filter.
    add(QStringLiteral("open")).answer = path;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::save(const QString& path, int filterIndex,
                                       std::function<void(const QString&, int)> offered)
{
    Expectation& e = add(QStringLiteral("save"));
    e.answer = path;
    // For a save, result holds the filter index to hand back.
    e.result = filterIndex;
    e.saveOffered = std::move(offered);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::typed(const QString& kind, const QString& folder, const QString& name)
{
    Expectation& e = add(kind);
    e.folder = folder;
    e.answer = name;
    // Marks the expectation to be answered through the real file dialog by throughRealDialog.
    e.typed = true;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::openTyped(const QString& folder, const QString& name)
{
    return typed(QStringLiteral("open"), folder, name);
}

ScriptedDialogs& ScriptedDialogs::saveTyped(const QString& folder, const QString& name)
{
    return typed(QStringLiteral("save"), folder, name);
}

QString ScriptedDialogs::throughRealDialog(const Expectation& e, const std::function<QString()>& ask)
{
    QString refused;
    TypeInFileDialog(e.folder, e.answer, &refused);
    // Uninstalled while ask runs, so the call ask makes is not answered by this responder again;
    // reinstalled afterwards.
    SetDialogs(nullptr);
    const QString path = ask();
    SetDialogs(this);
    // refused was filled by the message-box watcher while ask ran, so it can be checked only after
    // ask returns.
    if (!refused.isEmpty())
        ADD_FAILURE() << "the file dialog refused \"" << e.answer.toStdString() << "\": " << refused.toStdString();
    return path;
}

ScriptedDialogs& ScriptedDialogs::printerSetup(bool ok)
{
    add(QStringLiteral("printer")).cancel = !ok;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::print(bool ok, std::function<void(platform::PrintRange&)> range)
{
    Expectation& e = add(QStringLiteral("print"));
    e.cancel = !ok;
    e.range = std::move(range);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::font(const QFont& chosen, std::function<void(const QFont&)> check)
{
    Expectation& e = add(QStringLiteral("font"));
    e.font = chosen;
    e.fontCheck = std::move(check);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::fontCancel()
{
    add(QStringLiteral("font")).cancel = true;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::dialog(const QString& className, std::function<void(QDialog*)> script)
{
    // The key is the exact class name from the meta-object, so a base class name does not match.
    add(QStringLiteral("dialog"), className).script = std::move(script);
    return *this;
}

// The next expectation when it matches what is shown (an expectation without a key matches any
// dialog of its kind); otherwise the test fails and the caller answers as cancelled.
ScriptedDialogs::Expectation* ScriptedDialogs::next(const QString& kind, const QString& key, const QString& shownLine)
{
    // Every dialog is logged, matched or not, for the destructor's report.
    shown << shownLine;
    if (expected_.empty()) {
        ADD_FAILURE() << "unexpected dialog: " << shownLine.toStdString() << "\n(no dialog was expected)";
        return nullptr;
    }
    const Expectation& front = expected_.front();
    // An empty key matches any dialog of the kind; otherwise kind and key must both be equal.
    if (front.kind != kind || (!front.key.isEmpty() && front.key != key)) {
        ADD_FAILURE() << "unexpected dialog: " << shownLine.toStdString()
                      << "\nexpected: " << Describe(front.kind, front.key).toStdString();
        return nullptr;
    }
    // Moved into current_, so the pointer returned stays valid after the pop, until the next call
    // replaces it.
    current_ = std::move(expected_.front());
    expected_.pop_front();
    return &current_;
}

int ScriptedDialogs::messageDlg(const QString& text, MsgDlgType, int buttons)
{
    const Expectation* e = next(QStringLiteral("message"), text, Describe(QStringLiteral("message"), text));
    if (!e)
        return mrCancel;
    // Example: answering mrYes to a box with only mbOK gives mbYes & mbOK == 0, so the test fails
    // and the box answers mrCancel.
    if (e->result != mrCancel && !(ButtonOf(e->result) & buttons)) {
        ADD_FAILURE() << "the box \"" << text.toStdString() << "\" has no button for the answer " << e->result;
        return mrCancel;
    }
    return e->result;
}

void ScriptedDialogs::showMessage(const QString& text)
{
    // A plain message has nothing to answer; only its place in the order is checked.
    next(QStringLiteral("message"), text, Describe(QStringLiteral("message"), text));
}

QString ScriptedDialogs::inputBox(const QString& caption, const QString&, const QString& def)
{
    const Expectation* e = next(QStringLiteral("input"), caption, Describe(QStringLiteral("input"), caption));
    // An unexpected or cancelled input gives back def.
    return !e || e->cancel ? def : e->answer;
}

QString ScriptedDialogs::openFile(const QString& filter, const QString& fileName, const QString& title,
                                  const QString& defaultExt)
{
    const Expectation* e = next(QStringLiteral("open"), filter, Describe(QStringLiteral("open"), filter));
    if (e && e->typed)
        return throughRealDialog(*e, [&] { return Dialogs().openFile(filter, fileName, title, defaultExt); });
    // An unexpected open answers an empty path.
    return e ? e->answer : QString();
}

QString ScriptedDialogs::saveFile(const QString& filter, const QString& fileName, const QString& title,
                                  const QString& defaultExt)
{
    const Expectation* e = next(QStringLiteral("save"), filter, Describe(QStringLiteral("save"), filter));
    if (e && e->typed)
        return throughRealDialog(*e, [&] { return Dialogs().saveFile(filter, fileName, title, defaultExt); });
    return e ? e->answer : QString();
}

QString ScriptedDialogs::saveFileOfType(const QString& filter, const QString& fileName, int& filterIndex)
{
    const Expectation* e = next(QStringLiteral("save"), filter, Describe(QStringLiteral("save"), filter));
    if (!e)
        return QString();
    if (e->typed)
        return throughRealDialog(*e, [&] { return Dialogs().saveFileOfType(filter, fileName, filterIndex); });
    // Lets the test check the proposed name and filter index before the answer is given.
    if (e->saveOffered)
        e->saveOffered(fileName, filterIndex);
    // The caller's filterIndex is changed only for a non-empty answer; an empty one leaves it.
    if (!e->answer.isEmpty())
        filterIndex = e->result;
    return e->answer;
}

bool ScriptedDialogs::printerSetup()
{
    const Expectation* e = next(QStringLiteral("printer"), {}, QStringLiteral("printer"));
    return e && !e->cancel;
}

bool ScriptedDialogs::printDialog()
{
    const Expectation* e = next(QStringLiteral("print"), {}, QStringLiteral("print"));
    return e && !e->cancel;
}

bool ScriptedDialogs::printDialogFor(platform::PrintRange& range)
{
    const Expectation* e = next(QStringLiteral("print"), {}, QStringLiteral("print"));
    if (!e || e->cancel)
        return false;
    if (e->range)
        e->range(range);
    else
        range.fromPage = range.toPage = 0;
    return true;
}

bool ScriptedDialogs::fontDialog(QFont& font)
{
    const Expectation* e = next(QStringLiteral("font"), {}, QStringLiteral("font"));
    if (!e)
        return false;
    // The check sees the font as passed in, before the cancel decision, so it runs even for a
    // cancelled dialog.
    if (e->fontCheck)
        e->fontCheck(font);
    if (e->cancel)
        return false;
    font = e->font;
    return true;
}

int ScriptedDialogs::exec(QDialog* dialog)
{
    const QString className = QString::fromLatin1(dialog->metaObject()->className());
    Expectation* e = next(QStringLiteral("dialog"), className, Describe(QStringLiteral("dialog"), className));
    if (!e)
        return QDialog::Rejected;
    // The script may itself bring up dialogs, which replace current_: keep ours.
    const auto script = std::move(e->script);
    // Preset to Rejected, so a script that only hides the dialog still gives Rejected.
    dialog->setResult(QDialog::Rejected);
    dialog->show();
    if (script)
        script(dialog);
    // A dialog the script left open is rejected, so exec never returns with it still shown.
    if (dialog->isVisible())
        dialog->reject();
    return dialog->result();
}
