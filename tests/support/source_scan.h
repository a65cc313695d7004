// Reading the project's own sources in tests that check a rule over every file of src.
#pragma once

#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QString>

namespace kvtest {

struct SourceFile {
    QString path; // from the repository's root, as "src/menu/cart.cpp"
    QString text;
};

// Every .cpp and .h file under src of the source tree the test was built from (KV_SOURCE_DIR);
// empty when that folder cannot be found.
inline QList<SourceFile> projectSources() {
    const QString root = qEnvironmentVariable("KV_SOURCE_DIR") + QStringLiteral("/src");
    QList<SourceFile> files;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        files.append({path.mid(root.size() - 3), QString::fromUtf8(file.readAll())});
    }
    return files;
}

// The source with comments, string and character literals blanked out (line breaks kept), so
// brackets inside them do not count.
inline QString codeOnly(const QString& source) {
    QString out = source;
    const qsizetype n = source.size();
    qsizetype i = 0;
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != u'\n') out[k] = u' ';
    };
    while (i < n) {
        const QChar c = source[i];
        const QChar next = i + 1 < n ? source[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            qsizetype end = source.indexOf(u'\n', i);
            if (end < 0) end = n;
            blank(i, end);
            i = end;
        } else if (c == u'/' && next == u'*') {
            qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            blank(i, end);
            i = end;
        } else if (c == u'R' && next == u'"' && (i == 0 || !source[i - 1].isLetterOrNumber())) {
            const qsizetype open = source.indexOf(u'(', i + 2);
            const QString delimiter = u')' + source.mid(i + 2, open < 0 ? 0 : open - i - 2) + u'"';
            qsizetype end = open < 0 ? -1 : source.indexOf(delimiter, open);
            end = end < 0 ? n : end + delimiter.size();
            blank(i + 1, end);
            i = end;
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && source[i - 1].isDigit()))) {
            qsizetype k = i + 1;
            while (k < n && source[k] != c && source[k] != u'\n')
                k += source[k] == u'\\' ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

} // namespace kvtest
