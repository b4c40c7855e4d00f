// Writes one help document of the program as a PDF from its HTML source in resources/helpdocs, laid out
// with the documents' common stylesheet: the build runs it for every document that a help topic names,
// so that each is a file this project writes.
//
//     quill_write_help_document <stylesheet.css> <source.html> <document.pdf>

#include <QFile>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char **argv)
{
    // Laid out with the fonts of the build machine; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: quill_write_help_document <stylesheet.css> <source.html> <document.pdf>\n");
        return 2;
    }
    QFile stylesheet(arguments.at(1));
    QFile source(arguments.at(2));
    for (QFile *file : {&stylesheet, &source}) {
        if (!file->open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "quill_write_help_document: %s cannot be read\n", qPrintable(file->fileName()));
            return 1;
        }
    }

    QPdfWriter writer(arguments.at(3));
    writer.setCreator(u"Quillestra"_s);
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    QTextDocument document;
    // The sources are this repository's own UTF-8 text.
    document.setDefaultStyleSheet(QString::fromUtf8(stylesheet.readAll()));
    document.setHtml(QString::fromUtf8(source.readAll()));
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    document.print(&writer);
    return 0;
}
