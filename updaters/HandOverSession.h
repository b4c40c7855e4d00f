#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <sys/types.h>

struct SUpdaterIni;

// The user's session as the main program handed it over in Updater.ini. An updater run through pkexec
// has root's cleared environment and could only guess at the user's settings, runtime folder and
// display; it takes them from the hand-over instead. Updater.ini lies in a folder its user can write,
// so every path it names is taken only as a real folder or file of that user's (HandOverFolder.h): a
// refused value refuses the hand-over, never to be made up for by a guess.

// The text of the refusal: the key, its value and the reason.
inline constexpr unsigned IDS_SESSION_REFUSED = 65000;

struct SSessionChoice
{
    // The library the run works in: the handed-over one, which wins over the library found in any
    // settings, since the user's program works in it; else the one the handed-over settings file names;
    // foundLibrary only for a hand-over of an older program, which names no session.
    std::optional<QString> libraryFolder;
    QStringList refusal; // key, value and reason of a refused value (IDS_SESSION_REFUSED); empty when none

    bool Refused() const { return !refusal.isEmpty(); }
};

// Checks the session ini hands over for user (who asked for the update) and chooses the library. When
// nothing is refused, the mutexes from now on are those in the handed-over runtime folder, where the
// user's program keeps its own (UseMutexesOfUser).
SSessionChoice TakeHandedOverSession(const SUpdaterIni &ini, const std::optional<QString> &foundLibrary, uid_t user);
