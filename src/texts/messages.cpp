/*
 * Looks up a readable reason for a failed write by its errno value, in a small constant table
 * searched from the top.
 */
#include "texts/messages.h"

#include <cerrno>
#include <utility>

namespace cx7 {

namespace {

constexpr std::pair<int, TextPair> kReasons[] = {
    {ENOSPC, {"Kein Speicherplatz mehr auf dem Datenträger", "No space left on device"}},
    {EFBIG, {"Die Datei ist zu groß", "File too large"}},
    {EDQUOT, {"Das Speicherkontingent ist erschöpft", "Disk quota exceeded"}},
    {EACCES, {"Zugriff verweigert", "Permission denied"}},
    {EPERM, {"Nicht erlaubt", "Operation not permitted"}},
    {ENOENT, {"Datei oder Ordner nicht gefunden", "No such file or directory"}},
    {ENOTDIR, {"Ein Teil des Pfades ist kein Ordner", "Not a directory"}},
    {EISDIR, {"Das ist ein Ordner", "Is a directory"}},
    {EROFS, {"Das Dateisystem ist schreibgeschützt", "Read-only file system"}},
    {EIO, {"Ein-/Ausgabefehler", "Input/output error"}},
    {ENAMETOOLONG, {"Der Dateiname ist zu lang", "File name too long"}},
};

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and the caller
// must not free it. The caller picks the language from the pair.
const TextPair* WriteFailureReason(int errorNumber)
{
    for (const auto& [number, text] : kReasons)
        if (number == errorNumber) return &text;
    return nullptr;
}

}  // namespace cx7
