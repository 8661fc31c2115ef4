/*
 * Shows the program's HTML help, or a built-in page on using help, in a separate window that
 * deletes itself when closed. open() loads the document and sets up the search. findNext() looks
 * for the search field's text through the browser and wraps to the top when it runs out.
 * showContents() opens the last file again from its start. The fromTop_ flag decides whether a
 * search starts at the top or goes on from the last place found: open() and editing the search
 * text set it, and each search clears it.
 */
#include "platform/helpviewer.h"

#include <QFileInfo>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include "ui_helpviewer.h"

namespace help {

namespace {

const char* const kHelpOnHelp = R"(<html><head><title>Utiliser l'aide</title></head><body>
<h2>Utiliser l'aide</h2>
<p>La fenêtre d'aide affiche le document d'aide du programme. Elle reste ouverte pendant que
vous travaillez : vous pouvez passer de l'une à l'autre.</p>
<h3>Se déplacer</h3>
<ul>
<li>Faites défiler le texte avec la molette, les flèches ou les touches Page précédente et
Page suivante.</li>
<li>Cliquez sur un texte souligné pour aller au sujet qu'il désigne.</li>
<li>Le bouton <b>Sommaire</b> ramène au début du document.</li>
</ul>
<h3>Rechercher</h3>
<ul>
<li>Tapez un mot dans le champ <b>Rechercher</b> puis appuyez sur Entrée : le premier endroit
où il apparaît est sélectionné.</li>
<li>Appuyez de nouveau sur Entrée pour aller à l'endroit suivant ; après le dernier, la
recherche reprend au début.</li>
<li>Les majuscules et les minuscules ne sont pas distinguées.</li>
</ul>
<h3>Fermer</h3>
<p>Appuyez sur Échap ou fermez la fenêtre.</p>
</body></html>)";

}  // namespace

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::HelpViewer>())
{
    ui_->setupUi(this);
    // With this attribute, closing the window, by Esc or by its title bar, also destroys it.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui_->searchEdit, &QLineEdit::returnPressed, this, &HelpViewer::findNext);
    // textEdited fires only for typing, not for the setText in open, which sets fromTop_ itself. A
    // changed word clears the old not-found message and is looked for from the top.
    connect(ui_->searchEdit, &QLineEdit::textEdited, this, [this] {
        ui_->status->clear();
        fromTop_ = true;
    });
    connect(ui_->contentsButton, &QPushButton::clicked, this, &HelpViewer::showContents);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

HelpViewer::~HelpViewer() = default;

void HelpViewer::open(Request request, const QString& file, const QString& key)
{
    // file_ is kept even for the built-in page, so Contents then leads back to the document's own
    // file. With no file, the Contents button is disabled.
    file_ = file;
    ui_->status->clear();
    ui_->contentsButton->setEnabled(!file.isEmpty());
    if (request == HelpHelpOnHelp) {
        ui_->browser->setHtml(QString::fromUtf8(kHelpOnHelp));
    } else {
        // Relative links and images in the document are looked up from the folder that holds it.
        ui_->browser->setSearchPaths({QFileInfo(file).absolutePath()});
        ui_->browser->setSource(QUrl::fromLocalFile(file), QTextDocument::HtmlResource);
    }
    // The document is not read again when it is already shown: a new request is a new search all
    // the same.
    fromTop_ = true;
    // The title comes from the document's title element, or is "Aide" when it has none.
    const QString title = ui_->browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Aide") : title);
    show();
    raise();
    activateWindow();
    // For a partial key, the key is placed in the search field and searched at once; it stays
    // selected so that typing replaces it.
    if (request == HelpPartialKey) {
        ui_->searchEdit->setText(key);
        ui_->searchEdit->selectAll();
        ui_->searchEdit->setFocus();
        if (!key.isEmpty())
            findNext();
    } else {
        ui_->browser->setFocus();
    }
}

bool HelpViewer::findNext()
{
    const QString text = ui_->searchEdit->text();
    if (text.isEmpty())
        return false;
    // A new word is looked for from the top, where the contents lead to the topics; Enter again
    // goes on from the place found.
    bool found = !fromTop_ && ui_->browser->find(text);
    // This runs for a first search, or when nothing was left below the cursor: the cursor goes to
    // the start and the search runs again. So after the last occurrence, Enter finds the first
    // one.
    if (!found) {
        QTextCursor top = ui_->browser->textCursor();
        top.movePosition(QTextCursor::Start);
        ui_->browser->setTextCursor(top);
        found = ui_->browser->find(text);
    }
    fromTop_ = false;
    // The not-found message names the word; a successful search clears it.
    ui_->status->setText(found ? QString() : QStringLiteral("« %1 » est introuvable.").arg(text));
    return found;
}

void HelpViewer::showContents()
{
    // Does nothing when no file was given, as when only the built-in page was shown without one.
    if (!file_.isEmpty())
        open(HelpContents, file_, {});
}

}  // namespace help
