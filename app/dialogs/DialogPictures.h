#pragma once

#include <QPixmap>

// The pictures of the splash, the welcome dialog, the disclaimer and the About box, drawn by the
// program itself at the screen's pixel ratio.
namespace DialogPictures {

constexpr int SPLASH_WIDTH = 400;
constexpr int SPLASH_HEIGHT = 255;

// The splash picture, SPLASH_WIDTH x SPLASH_HEIGHT; on a display of few colours, flat colours only.
QPixmap Splash(bool fewColours, qreal pixelRatio = 1.0);
// The product's mark: a shield with a tick, size x size.
QPixmap Mark(int size, qreal pixelRatio = 1.0);
// The welcome dialog's pictures beside its two choices: a new sheet, and an open folder.
QPixmap NewAnalysis(int size, qreal pixelRatio = 1.0);
QPixmap OpenAnalysis(int size, qreal pixelRatio = 1.0);
// The image of a row of the recent-file list: an analysis file, 20 x 16.
QPixmap AnalysisFile();

} // namespace DialogPictures
