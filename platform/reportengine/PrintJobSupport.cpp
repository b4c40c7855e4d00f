#include "platform/reportengine/PrintJobSupport.h"

#include <QSaveFile>

#include "platform/reportengine/ReportTable.h"

using namespace Qt::Literals::StringLiterals;

QString CellString(const QVariant &cell)
{
    if (!cell.isValid())
        return QString();
    if (cell.typeId() == QMetaType::Double)
        return QString::number(cell.toDouble(), 'g', 15);
    return cell.toString();
}

int FindColumn(const IReportTable &table, const QString &name)
{
    for (int column = 0; column < table.ColumnCount(); ++column) {
        if (table.ColumnName(column) == name)
            return column;
    }
    return -1;
}

bool Fail(QString *reason, const QString &text)
{
    if (reason)
        *reason = text;
    return false;
}

// A write the system cuts short (a full disk, a file size limit) is repeated for the rest: a short
// count alone raises no error, and the save file would commit a cut-off file as a success.
bool SaveBytes(const QString &path, const QByteArray &bytes, QString *reason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Fail(reason, u"%1: %2"_s.arg(path, file.errorString()));
    for (qint64 written = 0; written < bytes.size();) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) {
            const QString error = file.errorString();
            file.cancelWriting();
            return Fail(reason, u"%1: %2"_s.arg(path, error));
        }
        written += count;
    }
    if (!file.commit())
        return Fail(reason, u"%1: %2"_s.arg(path, file.errorString()));
    return true;
}
