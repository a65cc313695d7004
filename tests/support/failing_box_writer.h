// A disk that fills up: the box store's writer passes bytes on until a chosen total, then fails
// every write, leaving what it wrote of the failing call in the file as a full disk does.
#pragma once

#include "foundation/box_file.h"
#include "foundation/box_store.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <memory>

namespace kvtest {

class FailingBoxWriter : public kv::BoxFileWriter {
public:
    // boxes: the names of the boxes whose files meet the full disk; empty for every box. (A
    // small write may still find room where a larger one does not.)
    explicit FailingBoxWriter(qint64 failAfter, QStringList boxes = {})
        : m_left(failAfter), m_boxes(std::move(boxes)) {}

    kv::Status writeAt(int fd, std::int64_t offset, const char* data, std::size_t size) override {
        if (!m_boxes.isEmpty() && !m_boxes.contains(boxOf(fd), Qt::CaseInsensitive))
            return BoxFileWriter::writeAt(fd, offset, data, size);
        if (qint64(size) <= m_left) {
            m_left -= qint64(size);
            return BoxFileWriter::writeAt(fd, offset, data, size);
        }
        if (m_left > 0) (void)BoxFileWriter::writeAt(fd, offset, data, std::size_t(m_left));
        m_left = 0;
        return kv::Error{QStringLiteral("No space left on device")};
    }

private:
    // The box whose file the descriptor has open (box files are named in lower case).
    static QString boxOf(int fd) {
        return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd)))
            .completeBaseName();
    }

    qint64 m_left;
    QStringList m_boxes;
};

// While it lives, the boxes of the store (all, or the named ones) write to a full disk; the
// space comes back when it ends, or at free().
class FullDisk {
public:
    explicit FullDisk(QStringList boxes = {}) {
        kv::BoxStore::instance().setFileWriter(
            std::make_shared<FailingBoxWriter>(0, std::move(boxes)));
    }
    ~FullDisk() { free(); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    void free() { kv::BoxStore::instance().setFileWriter(nullptr); }
};

} // namespace kvtest
