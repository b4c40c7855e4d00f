#pragma once

class QFileDialog;

// The open and save dialogs show a file's size, type and date whole, and open at the size and column
// widths the user last gave them (kept with the user's settings).

// Sizes the dialog and its columns before it is shown.
void PrepareFileDialog(QFileDialog &dialog);
// Keeps the dialog's size and column widths for the next one.
void RememberFileDialog(const QFileDialog &dialog);
