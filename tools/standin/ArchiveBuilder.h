#pragma once
// Builds ZIP archives entry by entry: the runtime archives the stand-in serves, and for tests
// hostile ones too (any entry name, symbolic links with any target, damaged bytes).

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zip.h>

#include <sys/stat.h>

#include <list>
#include <stdexcept>

namespace quorvel::standin {

class ArchiveBuilder {
public:
    explicit ArchiveBuilder(const QString& path)
    {
        int error = 0;
        m_archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        if (!m_archive)
            throw std::runtime_error("cannot create archive");
    }
    ~ArchiveBuilder()
    {
        if (m_archive)
            zip_discard(m_archive);
    }

    ArchiveBuilder& file(const char* name, const QByteArray& content, unsigned mode = 0644)
    {
        return add(name, content, S_IFREG | mode);
    }
    // A file compressed with deflate.
    ArchiveBuilder& deflated(const char* name, const QByteArray& content)
    {
        add(name, content, S_IFREG | 0644);
        zip_set_file_compression(m_archive, zip_uint64_t(zip_get_num_entries(m_archive, 0) - 1), ZIP_CM_DEFLATE, 0);
        return *this;
    }
    ArchiveBuilder& link(const char* name, const QByteArray& target) { return add(name, target, S_IFLNK | 0777); }
    ArchiveBuilder& folder(const char* name)
    {
        const zip_int64_t index = zip_dir_add(m_archive, name, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            throw std::runtime_error("cannot add folder");
        return *this;
    }
    void close()
    {
        if (zip_close(m_archive) != 0)
            throw std::runtime_error("cannot write archive");
        m_archive = nullptr;
    }

    // Rewrites the unpacked size that every entry of the written archive at `path` states, in its
    // local header and in the central directory alike; the data and its checksum stay as they are.
    static void stateUnpackedSize(const QString& path, quint32 size)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read archive");
        QByteArray bytes = file.readAll();
        file.close();
        const auto patch = [&bytes, size](const QByteArray& signature, qsizetype sizeOffset) {
            for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 4)) {
                for (int i = 0; i < 4; ++i)
                    bytes[at + sizeOffset + i] = char((size >> (8 * i)) & 0xff);
            }
        };
        patch(QByteArray("PK\x03\x04", 4), 22);
        patch(QByteArray("PK\x01\x02", 4), 24);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write archive");
    }

private:
    ArchiveBuilder& add(const char* name, const QByteArray& content, unsigned mode)
    {
        m_buffers.push_back(content);
        const QByteArray& stored = m_buffers.back();
        zip_source_t* source = zip_source_buffer(m_archive, stored.constData(), zip_uint64_t(stored.size()), 0);
        const zip_int64_t index = zip_file_add(m_archive, name, source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            throw std::runtime_error("cannot add entry");
        }
        zip_set_file_compression(m_archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        zip_file_set_external_attributes(m_archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(mode) << 16);
        return *this;
    }

    zip_t* m_archive = nullptr;
    std::list<QByteArray> m_buffers;
};

} // namespace quorvel::standin
