#pragma once

#include <QByteArray>
#include <QString>

#include <zip.h>
#include <zlib.h>

#include <sys/stat.h>

// Writes zip packages entry by entry, including the entries no exchange writes: names with folders or
// "..", absolute names, links, and entries that declare another size than they hold.
class CPackageBuilder
{
public:
    explicit CPackageBuilder(const QString &path)
        : m_zip(zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE))
    {
    }
    ~CPackageBuilder() { Close(); }

    bool IsOpen() const { return m_zip != nullptr; }
    // The date and time the entries added from now on carry (MS-DOS form); none by default.
    void SetDate(uLong dosDate) { m_dosDate = dosDate; }

    // A stored entry; with declaredSize, the directory claims that many bytes (the data stays small).
    bool Add(const QByteArray &name, const QByteArray &data, bool link = false, quint64 declaredSize = 0)
    {
        zip_fileinfo info{};
        info.dosDate = m_dosDate;
        constexpr uLong MADE_ON_UNIX = 3 << 8;
        info.external_fa = uLong(link ? (S_IFLNK | 0777) : (S_IFREG | 0644)) << 16;
        const bool raw = declaredSize != 0;
        if (zipOpenNewFileInZip4_64(m_zip,
                name.constData(),
                &info,
                nullptr,
                0,
                nullptr,
                0,
                nullptr,
                0,
                0,
                raw ? 1 : 0,
                -MAX_WBITS,
                DEF_MEM_LEVEL,
                Z_DEFAULT_STRATEGY,
                nullptr,
                0,
                MADE_ON_UNIX,
                0,
                1)
            != ZIP_OK)
            return false;
        if (zipWriteInFileInZip(m_zip, data.constData(), unsigned(data.size())) != ZIP_OK)
            return false;
        if (!raw)
            return zipCloseFileInZip(m_zip) == ZIP_OK;
        const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()));
        return zipCloseFileInZipRaw64(m_zip, declaredSize, crc) == ZIP_OK;
    }

    bool Close()
    {
        if (!m_zip)
            return true;
        const bool closed = zipClose(m_zip, nullptr) == ZIP_OK;
        m_zip = nullptr;
        return closed;
    }

private:
    zipFile m_zip;
    uLong m_dosDate = 0;
};
