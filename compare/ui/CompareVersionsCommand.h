#pragma once

#include <QString>

#include <functional>

class QIODevice;
class CCompareViewer;

// Compare Versions: the open analysis against another analysis file, both as their text renderings.
struct SCompareVersionsRequest
{
    QString otherAnalysis; // the file the user chose
    // Writes the open analysis's text, as it is in memory (unsaved edits included); false on failure.
    std::function<bool(QIODevice &file)> writeCurrent;
    int timeoutMs = 30000;
};

// The viewer's caption: "%s File Comparison" with the product name.
QString CompareVersionsCaption();

// Renders the open analysis into the first file of a private temporary folder, has the program render
// the other analysis into the second under the same settings, and opens the viewer on the two in
// place of the previous one. A rendering that fails leaves its file empty: the viewer opens all the
// same. None when the temporary folder cannot be made.
CCompareViewer *RunCompareVersions(const SCompareVersionsRequest &request);
