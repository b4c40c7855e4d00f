#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// Browsing the photos of a set one at a time, as the photo dialogs do: which photo shows, what the
// counter says and where the picture is drawn.

// index within 0 to count - 1; 0 for an empty set.
int ClampPhotoIndex(int index, int count);

// The next or previous photo, from the last back to the first and the other way round; a set of one
// photo or none stays where it is.
int StepPhotoIndex(int index, int count, bool forward);

// "<position from 1>/<count>", or "0/0" for an empty set.
QString PhotoCounterText(int index, int count);

// Where a picture goes on a canvas: inside the canvas less 10 pixels on every side, with the picture's
// proportions, never larger than the picture itself, centred on the canvas. Whole pixels, truncated.
QRect FitPhotoRect(const QSize &picture, const QRect &canvas);
