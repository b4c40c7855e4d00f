#pragma once

#include <QString>

// The technical-support reset of an administrative password: the program shows a challenge of six
// random digits ("123-456"); support answers with a response derived from it, twelve letters and
// digits in three groups of four ("ABCD-EFGH-JKLM").

QString MakeResetChallenge();
QString ResetResponseFor(const QString &challenge);
// Letter case and the group separators do not matter.
bool IsResetResponseValid(const QString &challenge, const QString &response);
