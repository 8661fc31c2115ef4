#pragma once
// Records in and out of plain text files, one record a line, the fields joined by a separator
// (TAB for ".txt", ';' for ".csv"): no quoting and no escaping, so a field that holds the
// separator splits in two on reading and gives one more field on writing.
//
// Both ways work on the file's bytes (Windows-1252), never on a string per line, and both keep
// one rule for what is a tag: a line beginning "<BLOC" or "</BLOC". An imported field never
// becomes one, and an exported block ends at one.
#include <QByteArray>
#include <QChar>
#include <span>
#include "manager/core/recordlist.h"

namespace exchange {

// The customers an import may bring the list to: block numbers have four digits.
constexpr int MaxCustomers = 9998;
// After each separator the rest of an import line keeps this many characters at most.
constexpr int RestLimit = 1024;

struct Imported {
    int blocks = 0;          // customers added
    bool truncated = false;  // the limit stopped the import before the file's end
};
// Appends one customer block per line of the file (its bytes, in the code page; lines split as
// textfile splits them): block numbers from `count` on, codes from `nextCode` on; both come back
// raised by the customers added. Stops, truncated, once `count` has reached MaxCustomers. The
// blocks are built whole and join the list together.
//
// A block is its code, "N" (not marked), "N" (not connected), the line's fields on lines +4, +5,
// ..., then 25 empty lines. The fields are the text before the first separator, before the next
// one, ..., and last the text after the last separator (RestLimit cuts what follows each
// separator): a line without separator is one field, an empty line one empty field. Each field
// goes in as a card writes a field (blocks::WriteSafeField): a line break in it (a VT or FF the
// file's line split left) is a blank, and a field that would begin like a tag gets a leading blank,
// so that imported text is never taken for the start or the end of a block.
Imported ImportCustomers(RecordList& list, const QByteArray& file, QChar separator, int& count, int& nextCode);

// The file an export writes (textfile's lines, CR LF): one line per block of the list, in list
// order, the block's field lines `fields` (+k, in the order given, each under the rule a card
// writes a field by: a line break in it is a blank) joined by the separator. A block
// cut short (by a tag or the list's end) gives empty fields for the lines it lacks, never its
// neighbour's; lines between a block's fields and the next block are no block's.
QByteArray ExportFile(const RecordList& list, std::span<const int> fields, QChar separator);

}  // namespace exchange
