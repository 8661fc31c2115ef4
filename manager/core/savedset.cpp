// The saved set's file names (one rule for the main file and every file beside it) and the test
// of what makes a file a set.
#include "manager/core/savedset.h"

#include <algorithm>

namespace savedset {

namespace {

const QLatin1String MainExtension(".vtr");

}  // namespace

bool IsMainFile(const QString& path)
{
    return path.endsWith(MainExtension, Qt::CaseInsensitive);
}

QString MainPath(const QString& chosen)
{
    if (IsMainFile(chosen))
        return chosen;
    const qsizetype dot = chosen.lastIndexOf(u'.');
    return (dot > chosen.lastIndexOf(u'/') ? chosen.left(dot) : chosen) + MainExtension;
}

QString SiblingPath(const QString& main, QLatin1String extension)
{
    return main.left(std::max<qsizetype>(main.size() - 3, 0)) + extension;
}

QString MessagesPath(const QString& main)
{
    return main.isEmpty() ? QLatin1Char('.') + Messages : SiblingPath(main, Messages);
}

bool HoldsABlock(const QStringList& lines)
{
    for (const QString& line : lines)
        if (line.startsWith(QLatin1String("<BLOC")))
            return true;
    return false;
}

bool ListHoldsABlock(const RecordList& lines)
{
    return lines.StartLineCount() > 0;
}

}  // namespace savedset
