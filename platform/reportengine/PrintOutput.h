#pragma once

#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QSaveFile;
class CPdfWriter;

// Told before each page (or row of a text export) is output: done of total, and of each page laid out
// before, with a total of 0; false stops the output.
using OutputProgress = std::function<bool(int done, int total)>;

// The device a print paints its pages on. A printer that writes a PDF file paints through a PDF
// writer of the same page layout and resolution, whose file goes through a save file, which replaces
// the file only when the print is complete: a print stopped or failed half-way leaves the file that
// was there before.
// Any other printer is painted on directly, and a stopped print aborts its job.
class CPrintOutput
{
public:
    explicit CPrintOutput(QPrinter &printer);
    ~CPrintOutput();
    CPrintOutput(const CPrintOutput &) = delete;
    CPrintOutput &operator=(const CPrintOutput &) = delete;

    // False with "file: reason" when the file cannot be written.
    bool Open(QString *reason);
    QPagedPaintDevice &Device();
    // Call after the painter has ended: puts the file in place; false with "file: reason".
    bool Commit(QString *reason);
    // Call before the painter ends: drops the file half-written, or the printer's job.
    void Abandon();

private:
    QPrinter &m_printer;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<CPdfWriter> m_writer;
};
