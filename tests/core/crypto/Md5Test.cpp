#include "core/crypto/Md5.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "tests/support/QtPrinters.h"

using namespace Qt::Literals::StringLiterals;

class Md5Test : public testing::Test
{
protected:
    QString WriteFile(const QByteArray &content)
    {
        const QString path = m_dir.filePath(u"data.bin"_s);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(Md5Test, MatchesTheRfc1321Suite)
{
    struct Case
    {
        QByteArray message;
        QByteArray digest;
    } const cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.constData());
        EXPECT_EQ(ComputeFileMD5(WriteFile(c.message)), QByteArray::fromHex(c.digest));
    }
}

TEST_F(Md5Test, DigestDoesNotDependOnTheChunkSize)
{
    QByteArray content;
    for (int i = 0; i < 10007; ++i)
        content.append(char(i * 31 + i / 256));
    const QString path = WriteFile(content);
    const QByteArray expected = QCryptographicHash::hash(content, QCryptographicHash::Md5);
    for (qsizetype chunk : {1, 63, 64, 65, 2048, 10007, 1 << 20}) {
        SCOPED_TRACE(chunk);
        EXPECT_EQ(ComputeFileMD5(path, chunk), expected);
    }
}

TEST_F(Md5Test, HasNoDigestForAMissingFileOrAFolder)
{
    EXPECT_FALSE(ComputeFileMD5(m_dir.filePath(u"missing.bin"_s)).has_value());
    EXPECT_FALSE(ComputeFileMD5(m_dir.path()).has_value());
}

TEST_F(Md5Test, ThrowsOnAReadError)
{
    // Reading address 0 of the process's own memory fails with an I/O error after a successful open.
    const QString path = u"/proc/self/mem"_s;
    if (!QFile::exists(path))
        GTEST_SKIP() << "no /proc on this system";
    EXPECT_THROW(ComputeFileMD5(path), CFileException);
}
