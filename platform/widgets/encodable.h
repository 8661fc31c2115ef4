#pragma once
// Fields whose text goes to the programs' files (Windows-1252, platform/textfile) take no
// character those files cannot hold: whether typed, pasted or dropped, such a character is left
// out, the rest of what came in is taken, and the window is told why. The field never shows what
// a save would turn into '?'. Line and paragraph separators pass: the record writer breaks lines
// at them.
#include <QString>
#include <functional>

class QWidget;

// Guards the text fields of `window`: its edits (an editable combo box's edit among them), its
// plain-text memos and the edits its grids open on their cells, those made later included. An
// edit that checks its own input (an input mask, a date picker's validator) is left to it.
// `told` receives the operator's message each time characters were left out.
void KeepEncodable(QWidget* window, std::function<void(const QString& message)> told);

// The message for the characters left out (each once, in the order they came).
QString RefusedMessage(const QString& refused);
