/*
 * Runs a Python script in a child process to list a compound file's streams and metadata, and
 * hands its JSON output back as an object; a separate probe tells whether the module it needs can
 * be imported.
 */
#include "tests/platform/storage/IndependentReader.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString PYTHON = u"/usr/bin/python3"_s;

// Errors inside the try, a failed import of olefile among them, are printed as "error" with exit
// code 0. Bytes and dates are turned into text first, since json.dumps would raise on them. The
// raw literal leaves \x05 for Python to interpret.
const char SCRIPT[] = R"(
import hashlib, json, sys
try:
    import olefile
    ole = olefile.OleFileIO(sys.argv[1])
    streams = {}
    for entry in ole.listdir(streams=True, storages=False):
        data = ole.openstream(entry).read()
        streams["/".join(entry)] = {"size": len(data), "sha1": hashlib.sha1(data).hexdigest()}
    meta = {}
    if ole.exists("\x05SummaryInformation"):
        m = ole.get_metadata()
        for name in ("codepage", "title", "author", "last_saved_by", "revision_number", "num_pages",
                     "creating_application", "security"):
            value = getattr(m, name)
            meta[name] = value.decode("cp1252") if isinstance(value, bytes) else value
        for name in ("create_time", "last_saved_time"):
            value = getattr(m, name)
            meta[name] = value.isoformat() if value else None
        props = ole.getproperties("\x05SummaryInformation", convert_time=False, no_conversion=[10])
        meta["edit_time"] = props.get(10)
    print(json.dumps({"streams": streams, "metadata": meta}))
except Exception as e:
    print(json.dumps({"error": str(e)}))
)";

} // namespace

bool HasOlefile()
{
    if (!QFile::exists(PYTHON))
        return false;
    QProcess process;
    process.start(PYTHON, {u"-c"_s, u"import olefile"_s});
    // The exit code means something only once the process has finished, hence the order; a failed
    // import makes it nonzero.
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

QJsonObject ReadWithOlefile(const QString &path)
{
    QProcess process;
    process.start(PYTHON, {u"-c"_s, QString::fromLatin1(SCRIPT), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // Output that is not JSON gives a null document, and so an empty object, as a timeout does.
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}
