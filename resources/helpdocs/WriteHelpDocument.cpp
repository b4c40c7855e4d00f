// Writes one help document of the program as a PDF from its HTML source in resources/helpdocs: the build
// runs it for every document that a help topic names, so that each is a file this project writes.
//
//     quill_write_help_document <source.html> <document.pdf>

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
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: quill_write_help_document <source.html> <document.pdf>\n");
        return 2;
    }
    QFile source(arguments.at(1));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "quill_write_help_document: %s cannot be read\n", qPrintable(arguments.at(1)));
        return 1;
    }
    // The sources are this repository's own UTF-8 text.
    const QString html = QString::fromUtf8(source.readAll());

    QPdfWriter writer(arguments.at(2));
    writer.setCreator(u"Quillestra"_s);
    writer.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
    QTextDocument document;
    document.setHtml(html);
    writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
    document.print(&writer);
    return 0;
}
