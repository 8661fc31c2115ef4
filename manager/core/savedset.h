#pragma once
// The saved set's files, named from the one name the operator chooses, and what makes a file a set.
//
// One rule names them all: the main file ends in "vtr" (any case), and every file named after the
// set is the main file's path with those last three characters replaced by its own extension. So
// the files of a set share the main file's path up to its last '.', whatever dots the folders or
// the name hold, and two sets never share a file: "club.2024.vtr" and "club.2025.vtr" keep their
// invoices, their tickets and their phone messages apart.
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include "manager/core/recordlist.h"

namespace savedset {

// The files beside the main file: the four record lists the customers' file does not hold, and
// the phone-message cards.
inline constexpr QLatin1String Invoices("fct"), Articles("stk"), Machines("pst"), Tickets("cai"), Messages("oms");

// Whether a path names a set's main file: it ends in ".vtr", in any case. Only such a file is
// opened as a set.
bool IsMainFile(const QString& path);

// The set's main file for a name the operator chose: the name's own extension gives way to ".vtr",
// a name without one gets ".vtr" added. Only the file name's extension counts, never a '.' in a
// folder (~/.local, data.old), and a name that already ends in ".vtr" in any case is kept as it is
// (on a case-sensitive disk "SET.VTR" and "SET.vtr" are two sets).
QString MainPath(const QString& chosen);

// A file beside the set: the main file's path with its last three characters replaced by
// `extension`. A main path shorter than that leaves nothing of itself: the bare extension, which
// is where a set without a file looks for its lists ("fct", "stk"... in the working folder).
QString SiblingPath(const QString& main, QLatin1String extension);

// The phone-message file of the set: its sibling "oms". With no set open (an empty path) the cards
// are the working folder's ".oms", the name they have always had there.
QString MessagesPath(const QString& main);

// Whether the lines hold a block (a line beginning with "<BLOC"): a customer file with lines but
// no block is another program's file, not a set.
bool HoldsABlock(const QStringList& lines);
// The same for lines loaded into a record list.
bool ListHoldsABlock(const RecordList& lines);

}  // namespace savedset
