/*
 * Converts text to and from Windows-1252 bytes with CR LF line ends, loads whole files, and
 * replaces files on disk through temporary files. Text on its way to disk goes
 * SplitLines/JoinLines → AppendLine → EncodeInto → Cp1252Byte; bytes coming back go through
 * DecodeCp1252, one character per byte. FileSet collects paths and bytes with add(), then commit()
 * writes every temporary, keeps hard-linked backups when there are several files, and renames
 * them. The rename that fails on purpose is chosen by the file-scope failingRename, which
 * FailRenameOf sets for every later commit.
 */
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace textfile {

namespace {

// Code points of the bytes 0x80-0x9F; the five unassigned bytes stand for the C1 control of
// the same number so that any byte survives a load and a save.
const char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// A character the code page has no byte for is written as '?'.
char EncodeChar(char16_t c)
{
    const int b = Cp1252Byte(c);
    return b < 0 ? '?' : char(b);
}

// Writes the encoding of text at out, one byte a character (a character outside the basic plane
// is one character, and one '?'), and answers the end of what it wrote.
char* EncodeInto(QStringView text, char* out)
{
    const char16_t* c = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i];
        if (u < 0x80) {
            *out++ = char(u);
            continue;
        }
        // For a surrogate pair only the high half is encoded, and Cp1252Byte has no byte for it,
        // so the pair becomes a single '?'. The output is therefore never longer than the input.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(c[i + 1]))
            ++i;
        *out++ = EncodeChar(u);
    }
    return out;
}

QString SystemError(int err)
{
    // strerror gives text in the locale's encoding, so it is decoded from local 8-bit.
    return QString::fromLocal8Bit(std::strerror(err));
}

QByteArray Native(const QString& path)
{
    // The path in the file system's encoding, for the POSIX link and rename calls.
    return QFile::encodeName(path);
}

// Index, in add() order, of the rename that commit treats as refused; -1 refuses none.
int failingRename = -1;

}  // namespace

// The 16 ROWs before the explicit entries map 0x00-0x7F to themselves, and the 12 after them map
// 0xA0-0xFF. The 32 literals fill 0x80-0x9F, which makes 256 entries.
const char16_t Cp1252Chars[256] = {
#define ROW(b)                                                                                                         \
    char16_t(b), char16_t(b + 1), char16_t(b + 2), char16_t(b + 3), char16_t(b + 4), char16_t(b + 5), char16_t(b + 6), \
        char16_t(b + 7)
    ROW(0x00), ROW(0x08), ROW(0x10), ROW(0x18), ROW(0x20), ROW(0x28), ROW(0x30), ROW(0x38), ROW(0x40), ROW(0x48),
    ROW(0x50), ROW(0x58), ROW(0x60), ROW(0x68), ROW(0x70), ROW(0x78), 0x20AC,    0x0081,    0x201A,    0x0192,
    0x201E,    0x2026,    0x2020,    0x2021,    0x02C6,    0x2030,    0x0160,    0x2039,    0x0152,    0x008D,
    0x017D,    0x008F,    0x0090,    0x2018,    0x2019,    0x201C,    0x201D,    0x2022,    0x2013,    0x2014,
    0x02DC,    0x2122,    0x0161,    0x203A,    0x0153,    0x009D,    0x017E,    0x0178,    ROW(0xA0), ROW(0xA8),
    ROW(0xB0), ROW(0xB8), ROW(0xC0), ROW(0xC8), ROW(0xD0), ROW(0xD8), ROW(0xE0), ROW(0xE8), ROW(0xF0), ROW(0xF8),
#undef ROW
};

int Cp1252Byte(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // Linear search over the 32 entries: a match at index i gives byte 0x80 + i, so index 3 gives
    // 0x83.
    for (int i = 0; i < 32; ++i)
        if (kHighControls[i] == c)
            return 0x80 + i;
    return -1;
}

bool ReadsAsLatin1(const char* bytes, qsizetype n)
{
    // Eight bytes at a time: those of 0x80-0x9F are the ones whose top three bits are 100.
    bool high = false;
    qsizetype i = 0;
    for (quint64 w; i + 8 <= n && !high; i += 8) {
        std::memcpy(&w, bytes + i, 8);
        // Each byte keeps its top three bits and is XORed with 0x80, so only a byte of 0x80-0x9F
        // becomes zero. For example, 0x85 becomes 0x80 and then 0x00, while 0xA0 becomes 0xA0 and
        // then 0x20.
        const quint64 x = (w & (ByteOnes * 0xE0)) ^ ByteTops;
        // This is the usual zero-byte test: it is nonzero exactly when one of the eight bytes of x
        // is zero.
        high = ((x - ByteOnes) & ~x & ByteTops) != 0;
    }
    for (; i < n && !high; ++i)
        high = static_cast<unsigned char>(bytes[i] - 0x80) < 0x20;
    if (!high)
        return true;
    // This pass runs only when a byte of 0x80-0x9F was seen; the input still reads as Latin-1 if
    // each such byte is one the table maps to itself. An empty input returns true.
    for (qsizetype k = 0; k < n; ++k) {
        const auto b = static_cast<unsigned char>(bytes[k]);
        if (Cp1252Chars[b] != b)
            return false;
    }
    return true;
}

QByteArray EncodeCp1252(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    // The buffer has one byte per character, and the surrogate pairs it did not need are cut off.
    out.truncate(EncodeInto(text, out.data()) - out.constData());
    return out;
}

void AppendLine(QByteArray& bytes, std::span<const QStringView> pieces)
{
    // Never more bytes than characters: the room is taken once, and what a surrogate pair saves
    // is given back at the end.
    qsizetype room = 2;
    for (const QStringView piece : pieces)
        room += piece.size();
    const qsizetype at = bytes.size();
    // For pieces "ab" and "c", room is 2 + 1 + 2 = 5, and the bytes written are a, b, c, CR, LF.
    bytes.resize(at + room);
    char* end = bytes.data() + at;
    for (const QStringView piece : pieces)
        end = EncodeInto(piece, end);
    *end++ = '\r';
    *end++ = '\n';
    bytes.truncate(end - bytes.constData());
}

QString DecodeCp1252(const QByteArray& bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* p = out.data();
    for (char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *p++ = QChar(Cp1252Chars[u]);
    }
    return out;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines;
    int start = 0;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        // "a\r\nb\n" gives ["a", "b"], "a\n\nb" gives ["a", "", "b"], and an empty text gives no
        // lines.
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QByteArray JoinLines(const QStringList& lines)
{
    qsizetype room = 0;
    for (const QString& line : lines)
        room += line.size() + 2;
    QByteArray out;
    out.reserve(room);
    for (const QString& line : lines) {
        const QStringView whole(line);
        // Every line, the last one included, ends with CR LF, and an empty list gives no bytes.
        AppendLine(out, {&whole, 1});
    }
    return out;
}

bool LoadFromFile(const QString& path, QStringList& lines)
{
    // Cleared first, so a failed read leaves lines empty.
    lines.clear();
    QByteArray bytes;
    if (!LoadBytesFromFile(path, bytes))
        return false;
    lines = SplitLines(DecodeCp1252(bytes));
    return true;
}

bool LoadBytesFromFile(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    // An error during readAll discards the partial bytes.
    if (file.error() != QFileDevice::NoError) {
        bytes.clear();
        return false;
    }
    return true;
}

bool SaveToFile(const QString& path, const QStringList& lines, QString* error)
{
    FileSet set;
    // A set of one file takes no backup: its single rename either happens or not.
    set.add(path, lines);
    return set.commit(error);
}

void FileSet::add(const QString& path, const QStringList& lines)
{
    add(path, JoinLines(lines));
}

void FileSet::add(const QString& path, const QByteArray& bytes)
{
    // Entries are kept in call order, which is the order FailRenameOf counts. If a path is added
    // twice, its later bytes are renamed in last and stay.
    files_.append({path, bytes});
}

bool FileSet::commit(QString* error)
{
    // hadOld, backedUp and replaced tell the loop after the three steps how to undo each file.
    struct Staged {
        QString target;
        QString backup;  // where the old content waits while the set is being replaced
        std::unique_ptr<QTemporaryFile> temp;
        bool hadOld = false;
        bool backedUp = false;
        bool replaced = false;
    };
    std::vector<Staged> staged;
    QString reason;

    auto fail = [&](const QString& why) {
        reason = why;
        return false;
    };

    // 1. Every file written and flushed beside its target; nothing renamed yet.
    auto writeAll = [&] {
        for (const auto& [path, bytes] : files_) {
            Staged s;
            s.target = QFileInfo(path).absoluteFilePath();
            s.hadOld = QFileInfo::exists(s.target);
            // The temporary sits in the target's directory, so rename only swaps directory
            // entries.
            s.temp = std::make_unique<QTemporaryFile>(s.target + QStringLiteral(".XXXXXX"));
            if (!s.temp->open())
                return fail(QStringLiteral("%1 : %2").arg(path, s.temp->errorString()));
            // An existing target's permissions are kept; a new file gets owner read and write, and
            // group and others read.
            const auto perms = s.hadOld ? QFile::permissions(s.target)
                                        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                              | QFile::ReadGroup | QFile::ReadOther;
            if (s.temp->write(bytes) != bytes.size() || !s.temp->flush())
                return fail(QStringLiteral("%1 : %2").arg(path, s.temp->errorString()));
            // Without fsync, a crash after the rename could leave the target without its written
            // data.
            if (::fsync(s.temp->handle()) != 0)
                return fail(QStringLiteral("%1 : %2").arg(path, SystemError(errno)));
            // Derived from the unique temporary name, so backups of different targets never
            // collide.
            s.backup = s.temp->fileName() + QStringLiteral(".old");
            s.temp->setPermissions(perms);
            s.temp->close();
            staged.push_back(std::move(s));
        }
        return true;
    };

    // 2. With more than one file, the old contents are kept aside (a second link, no copy) so
    //    that a rename failing half-way can be undone.
    auto keepOld = [&] {
        if (staged.size() < 2)
            return true;
        for (auto& s : staged) {
            if (!s.hadOld)
                continue;
            // A hard link costs no copy; a copy is tried where linking fails.
            if (::link(Native(s.target).constData(), Native(s.backup).constData()) != 0
                && !QFile::copy(s.target, s.backup))
                return fail(QStringLiteral("%1 : %2").arg(s.target, SystemError(errno)));
            s.backedUp = true;
        }
        return true;
    };

    auto renameAll = [&] {
        for (auto& s : staged) {
            const bool refused = &s - staged.data() == failingRename;
            if (refused || std::rename(Native(s.temp->fileName()).constData(), Native(s.target).constData()) != 0)
                return fail(QStringLiteral("%1 : %2").arg(s.target, SystemError(refused ? EIO : errno)));
            // The temporary is now the target, and auto-removal would delete it when staged is
            // cleared.
            s.temp->setAutoRemove(false);
            s.replaced = true;
        }
        return true;
    };

    // Short-circuit: nothing is linked if a write fails, and nothing is renamed until every file
    // is linked.
    const bool ok = writeAll() && keepOld() && renameAll();
    for (auto& s : staged) {
        // With three files and failingRename 1, file 0 is renamed back from its backup, file 1
        // fails with EIO, and file 2's temporary is removed when staged is cleared.
        if (!ok && s.replaced) {
            if (s.backedUp)
                std::rename(Native(s.backup).constData(), Native(s.target).constData());
            else
                QFile::remove(s.target);  // it did not exist before
        }
        if (s.backedUp)
            QFile::remove(s.backup);
    }
    staged.clear();  // removes the temporaries that were not renamed
    // *error is set only on failure.
    if (!ok && error)
        *error = reason;
    return ok;
}

void FileSet::FailRenameOf(int n)
{
    // Static and sticky: every later commit uses it until it is set back to -1.
    failingRename = n;
}

}  // namespace textfile
