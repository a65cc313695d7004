// Every diagnostic line written while it captures: from its making until stop() or its end.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace kvtest {

class LogCapture {
public:
    LogCapture() {
        s_lines = &m_lines;
        m_previous = qInstallMessageHandler(&LogCapture::record);
    }
    ~LogCapture() { stop(); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Puts the earlier handler back; the lines caught so far stay readable.
    void stop() {
        if (!m_capturing) return;
        m_capturing = false;
        qInstallMessageHandler(m_previous);
        if (s_lines == &m_lines) s_lines = nullptr;
    }
    const QStringList& lines() const { return m_lines; }
    QString all() const { return m_lines.join(u'\n'); }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) {
        if (s_lines) s_lines->append(message);
    }
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
    bool m_capturing = true;
};

} // namespace kvtest
